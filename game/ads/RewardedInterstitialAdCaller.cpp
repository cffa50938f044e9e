/*
 * Asks the rewarded-interstitial holder to show its ad on a press and turns the messages sent back
 * to this object into configured events. The holder must already have an ad loaded, since a press
 * shows what is there and starts no load.
 */
#include "game/ads/RewardedInterstitialAdCaller.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/RewardedInterstitial.h"
#include "game/ads/SomeNetwork.h"

namespace ts {

void RewardedInterstitialAdCaller::CallRewardedInterstitial() {
    try {
        if (someNetworkReachable(engine())) {
            // Must precede the show: the holder looks this slot up when the reward arrives, and an
            // older entry would send the reward message to another button's object.
            RewardedInterstitial::callBackObject(engine()) = Ref<SceneObject>(&object());
            // When the holder is empty this returns silently, and the press fires neither event.
            RewardedInterstitial::require(engine()).ShowRewardedInterstitialAd();
        } else {
            engine().log().info("No, Network Available");
            OnWatchInterFailed.invoke();
        }
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

Routine RewardedInterstitialAdCaller::InterstitialWatches() {
    try {
        // A listener that throws a standard exception ends in the log below, and the index line is
        // then skipped.
        OnWatchInterSuccess.invoke();
        if (RewardInterstitialInteger == 0) engine().log().info("Set rewarded here for index 0");
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
    co_return;
}

Routine RewardedInterstitialAdCaller::RewardedVideoFailed() {
    OnWatchInterFailed.invoke();
    co_return;
}

namespace {
const Registration<RewardedInterstitialAdCaller> rewardedInterstitialAdCallerRegistration{
    "RewardedInterstitialAdCaller", [](TypeBuilder<RewardedInterstitialAdCaller>& t) {
        using R = RewardedInterstitialAdCaller;
        t.field("RewardInterstitialInteger", &R::RewardInterstitialInteger)
            .field("OnWatchInterSuccess", &R::OnWatchInterSuccess)
            .field("OnWatchInterFailed", &R::OnWatchInterFailed)
            .op("CallRewardedInterstitial", &R::CallRewardedInterstitial)
            .op("InterstitialWatches", &R::InterstitialWatches)
            .op("RewardedVideoFailed", &R::RewardedVideoFailed);
    }};
}  // namespace

}  // namespace ts
