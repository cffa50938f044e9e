/*
 * Takes a reward request through up to three gates: the platform's reachability, a probe of the
 * connection, and whether a video is loaded. CallRewardedAd() starts the probe and returns;
 * InternetResponce() carries on when the answer comes, by way of CallAdmobeRewarded() if it is
 * positive. CallRewardedAdPerAdmobe() skips the probe. Failures that are reported go through
 * fail(), which depends on the callback object the button recorded beforehand.
 */
#include "game/ads/WatchRewardedVideoAd.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toasts.h"
#include "game/ads/CheckInternetConnectivity.h"
#include "game/ads/IntitializeAdmob.h"
#include "game/ads/MissingComponent.h"
#include "game/ads/SomeNetwork.h"

namespace ts {

namespace {
struct CoordinatorSlots {
    Ref<WatchRewardedVideoAd> coordinator;
    Ref<SceneObject> callBackObject;
};

constexpr const char* kNoInternet = "Sorry,No Internet Connection";
constexpr const char* kSlowInternet = "Sorry, Internet Seems to be slow.";
constexpr const char* kNoVideo = "Sorry,No Video Available";
}  // namespace

Ref<WatchRewardedVideoAd>& WatchRewardedVideoAd::instance(Engine& engine) {
    return engine.state<CoordinatorSlots>().coordinator;
}

WatchRewardedVideoAd& WatchRewardedVideoAd::require(Engine& engine) {
    return required(instance(engine), "WatchRewardedVideoAd", "the rewarded-video coordinator");
}

Ref<SceneObject>& WatchRewardedVideoAd::callBackObject(Engine& engine) {
    return engine.state<CoordinatorSlots>().callBackObject;
}

void WatchRewardedVideoAd::onStart() {
    // Registration happens at start, not at creation, so until then instance() still gives the
    // previous entry, if there was one.
    instance(engine()) = Ref<WatchRewardedVideoAd>(this);
}

void WatchRewardedVideoAd::fail(const char* toast) {
    // The message needs a live callback object; the toast does not, so the player is told the
    // reason either way.
    if (SceneObject* target = callBackObject(engine()).get())
        target->sendMessage("RewardedVideoFailed");
    engine().state<Toasts>().show(toast, true);
}

void WatchRewardedVideoAd::CallRewardedAd() {
    try {
        if (!someNetworkReachable(engine())) {
            fail(kNoInternet);
            return;
        }
        // The probe answers through a callback that may run after this component is gone. It
        // therefore holds a Ref and looks it up again; when that gives null, the answer is
        // dropped.
        CheckInternetConnectivity::require(engine()).CheckInternetConnection(
            [self = Ref<WatchRewardedVideoAd>(this)](bool answer,
                                                     std::shared_ptr<PingRequest> ping) {
                if (WatchRewardedVideoAd* c = self.get())
                    c->InternetResponce(answer, std::move(ping));
            });
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

// The ping is accepted to fit the probe's callback and is not read; `answer` alone picks the path.
void WatchRewardedVideoAd::InternetResponce(bool answer, std::shared_ptr<PingRequest>) {
    if (answer) {
        CallAdmobeRewarded();
        return;
    }
    // A slow network still shows a video that is there.
    IntitializeAdmob& service = IntitializeAdmob::require(engine());
    // Example: answer false with a video loaded shows it, while answer false with none loaded
    // sends the failure message and the slow-network toast.
    if (service.HasRewardedAvaiable())
        service.ShowRewardedAds();
    else
        fail(kSlowInternet);
}

void WatchRewardedVideoAd::CallAdmobeRewarded() {
    try {
        // Tested again although CallRewardedAd() has done so: the network may have dropped while
        // the probe ran, and this operation can also be called directly.
        if (!someNetworkReachable(engine())) {
            fail(kNoInternet);
            return;
        }
        IntitializeAdmob& service = IntitializeAdmob::require(engine());
        if (service.HasRewardedAvaiable())
            service.ShowRewardedAds();
        else
            fail(kNoVideo);
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void WatchRewardedVideoAd::CallToRewardedAd() {
    CallRewardedAdPerAdmobe();
}

void WatchRewardedVideoAd::CallRewardedAdPerAdmobe() {
    try {
        if (!someNetworkReachable(engine())) {
            fail(kNoInternet);
            return;
        }
        IntitializeAdmob& service = IntitializeAdmob::require(engine());
        if (service.HasRewardedAvaiable()) service.ShowRewardedAds();
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

namespace {
const Registration<WatchRewardedVideoAd> watchRewardedVideoAdRegistration{
    "WatchRewardedVideoAd", [](TypeBuilder<WatchRewardedVideoAd>& t) {
        using W = WatchRewardedVideoAd;
        t.op("CallRewardedAd", &W::CallRewardedAd)
            .op("CallAdmobeRewarded", &W::CallAdmobeRewarded)
            .op("CallToRewardedAd", &W::CallToRewardedAd)
            .op("CallRewardedAdPerAdmobe", &W::CallRewardedAdPerAdmobe);
    }};
}  // namespace

}  // namespace ts
