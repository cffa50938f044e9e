/*
 * Starts a rewarded-video request on a press and turns the answer, which comes back later as a
 * message to this object, into a configured event. The press itself fires an event just when no
 * network is reachable.
 */
#include "game/ads/RewardVideoAdCaller.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/SomeNetwork.h"
#include "game/ads/WatchRewardedVideoAd.h"

namespace ts {

void RewardVideoAdCaller::CallRewardedVideo() {
    try {
        if (someNetworkReachable(engine())) {
            // Recorded before the call, because the coordinator sends its failure message to
            // whatever this slot holds and can do so before CallRewardedAd() returns.
            WatchRewardedVideoAd::callBackObject(engine()) = Ref<SceneObject>(&object());
            WatchRewardedVideoAd::require(engine()).CallRewardedAd();
        } else {
            engine().log().info("No, Network Available");
            OnWatchVideoFailed.invoke();
        }
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

Routine RewardVideoAdCaller::VideoWatches() {
    try {
        OnWatchVideoSuccess.invoke();
        if (RewardInteger == 0) engine().log().info("Set rewarded here for index 0");
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
    // Makes the function a coroutine, as returning a Routine this way requires; the body never
    // suspends.
    co_return;
}

Routine RewardVideoAdCaller::RewardedVideoFailed() {
    OnWatchVideoFailed.invoke();
    co_return;
}

namespace {
const Registration<RewardVideoAdCaller> rewardVideoAdCallerRegistration{
    "RewardVideoAdCaller", [](TypeBuilder<RewardVideoAdCaller>& t) {
        using R = RewardVideoAdCaller;
        t.field("RewardInteger", &R::RewardInteger)
            .field("OnWatchVideoSuccess", &R::OnWatchVideoSuccess)
            .field("OnWatchVideoFailed", &R::OnWatchVideoFailed)
            .op("CallRewardedVideo", &R::CallRewardedVideo)
            .op("VideoWatches", &R::VideoWatches)
            .op("RewardedVideoFailed", &R::RewardedVideoFailed);
    }};
}  // namespace

}  // namespace ts
