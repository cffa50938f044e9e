#pragma once
// The ad service: the one component that talks to the ad network for the standard banner, the
// interstitial and the rewarded video. CallAds() starts the network; when it reports completion
// the service starts its banner sequence, loads the first interstitial and rewarded video, asks
// the rewarded-interstitial holder to load and counts as initialised. Before that every
// availability query answers false and loads nothing.
//
// The three ads live in slots of the engine run, shared by every caller: a request replaces the
// slot's object without destroying the old one (only a closed interstitial is destroyed before
// its replacement). An availability query for an ad that has not loaded doubles as the request
// for a new one. A rewarded video's outcome is sent as the named messages "VideoWatches" and
// "RewardedVideoFailed" to WatchRewardedVideoAd's callback object, while that object exists.
//
// A banner that fails raises the "Banner" preference key; only the first failure of a run of
// failures (the key reaching exactly 1) is retried, and a banner that loads or opens resets it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class BannerView;
class Engine;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
struct AdError;
struct Reward;
template <class C>
struct AdHandlers;

class IntitializeAdmob : public Component {
  public:
    /// The service's slots in this engine run.
    struct Slots {
        /// The registered service (the newest one created).
        Ref<IntitializeAdmob> instance;
        /// The current standard banner; destroying it does not empty the slot.
        std::shared_ptr<BannerView> bannerView;
        /// The current interstitial; empty before initialisation.
        std::shared_ptr<InterstitialAd> interstitial;
        /// The current rewarded video; empty before initialisation.
        std::shared_ptr<RewardedAd> rewardedAd;
        /// The service's own rewarded interstitial; no load fills it (RewardedInterstitial holds
        /// the one the game shows).
        std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
    };
    static Slots& slots(Engine& engine);
    /// The registered service of this engine run; empty before one is created.
    static Ref<IntitializeAdmob>& _instance(Engine& engine);
    /// The registered service; throws MissingComponent when there is none.
    static IntitializeAdmob& require(Engine& engine);

    /// Starts the ad network; every call starts it again and every completion repeats all the
    /// completion steps.
    void CallAds();
    /// Creates, subscribes and loads a new standard banner into the slot; nothing before
    /// initialisation.
    void RequestBanner();
    /// Shows the banner in the slot.
    void ShowBanner();
    /// Hides the banner in the slot; nothing when the slot is empty.
    void HideBanner();
    /// Destroys the banner in the slot; the slot keeps it.
    void DestoryBanner();
    /// Creates, subscribes and loads a new interstitial into the slot.
    void RequestAdmobInterstitial();
    /// False before initialisation; true when the slot's interstitial is loaded; otherwise
    /// requests a new one and answers false.
    bool HasAdmobInterstialAvaible();
    /// Shows the slot's interstitial without testing it.
    void ShowAdmobInterstialAd();
    /// Creates, subscribes and loads a new rewarded video into the slot.
    void CallRewardBasedVideo();
    /// Loads the rewarded video already in the slot again; its subscriptions stay.
    void LoadRewardBasedVideo();
    /// False before initialisation; true when the slot's video is loaded; otherwise requests a
    /// new one and answers false.
    bool HasRewardedAvaiable();
    /// Shows the slot's rewarded video without testing it.
    void ShowRewardedAds();
    /// Shows the service's own rewarded interstitial, if the slot holds one.
    void ShowRewardedInterstitialAd();

    // Event handlers, subscribed by the requests.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLoadedIntersital();
    void HandleOnAdFailedToLoadIntersital(const AdError& error);
    void HandleOnAdOpenedIntersital();
    void HandleOnAdClosedIntersital();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const AdError& error);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoRewarded(const Reward& reward);
    void HandleRewardBasedVideoClosed();

    /// Cleared at each banner request, set when the banner reports that it has loaded.
    bool BannerAdLoaded = false;
    /// Set once the completion steps of an initialisation have all run; never cleared after.
    bool IsInitialized = false;

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    void completeInitialisation();
    /// Asks for a banner once a second (scaled time) until the slot holds one.
    Routine bannerStartup();
    void setRequestConfiguration();
    /// A new full-screen ad for `unitId` in `slot` with the handlers, loaded under the request
    /// configuration.
    template <class Ad>
    Ad& loadFullScreen(std::shared_ptr<Ad>& slot, const std::string& unitId,
                       const AdHandlers<IntitializeAdmob>& handlers);
    void sendToRewardedCallback(std::string_view message);
};

}  // namespace ts
