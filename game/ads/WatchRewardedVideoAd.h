#pragma once
// The rewarded-video coordinator: probes the network and shows the ad service's rewarded video
// if one is loaded; otherwise it tells the waiting reward button, through the named message
// "RewardedVideoFailed" to the callback object, and shows a toast saying why.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class PingRequest;
class SceneObject;

class WatchRewardedVideoAd : public Component {
  public:
    /// The registered coordinator (the newest one started).
    static Ref<WatchRewardedVideoAd>& instance(Engine& engine);
    /// The registered coordinator; throws MissingComponent when there is none.
    static WatchRewardedVideoAd& require(Engine& engine);
    /// The rewarded-video callback object: recorded by a reward button before each request and
    /// never cleared; messages reach it only while it exists.
    static Ref<SceneObject>& callBackObject(Engine& engine);

    /// No network: failure and "Sorry,No Internet Connection". Otherwise a probe.
    void CallRewardedAd();
    /// The probe's answer. True: CallAdmobeRewarded(). False: a loaded video is shown all the
    /// same; otherwise failure and "Sorry, Internet Seems to be slow.".
    void InternetResponce(bool answer, std::shared_ptr<PingRequest> ping);
    /// No network: failure and its toast. A loaded video is shown; otherwise failure and
    /// "Sorry,No Video Available".
    void CallAdmobeRewarded();
    /// CallRewardedAdPerAdmobe() (bound to a button).
    void CallToRewardedAd();
    /// No network: failure and its toast. A loaded video is shown; otherwise nothing at all.
    void CallRewardedAdPerAdmobe();

  protected:
    void onStart() override;

  private:
    void fail(const char* toast);
};

}  // namespace ts
