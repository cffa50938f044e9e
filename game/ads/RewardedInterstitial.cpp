/*
 * Runs a load, show, reward, reload cycle around one held ad. RequestRewardedInterstitial() starts
 * a load, adLoadCallback() stores the result and wires its events, ShowRewardedInterstitialAd()
 * hands over the reward routine, and that routine starts the next request. The registered holder
 * and the callback object are kept in engine state, so the static accessors need nothing but an
 * Engine. Callbacks given to the ad go through whileAlive() and reach the component as `self`
 * instead of capturing `this`.
 */
#include "game/ads/RewardedInterstitial.h"

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/RewardedInterstitialAd.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/ads/MissingComponent.h"

namespace ts {

namespace {
// Being local to this file, the type can be named nowhere else, so other code reaches these two
// slots through instance() and callBackObject().
struct HolderSlots {
    Ref<RewardedInterstitial> holder;
    Ref<SceneObject> callBackObject;
};
}  // namespace

Ref<RewardedInterstitial>& RewardedInterstitial::instance(Engine& engine) {
    return engine.state<HolderSlots>().holder;
}

RewardedInterstitial& RewardedInterstitial::require(Engine& engine) {
    return required(instance(engine), "RewardedInterstitial", "the rewarded-interstitial holder");
}

Ref<SceneObject>& RewardedInterstitial::callBackObject(Engine& engine) {
    return engine.state<HolderSlots>().callBackObject;
}

void RewardedInterstitial::onCreate() {
    instance(engine()) = Ref<RewardedInterstitial>(this);
    engine().keepAcrossLoads(object());
}

void RewardedInterstitial::RequestRewardedInterstitial() {
    // The facade is looked up inside the lambda, so an exception from require() passes through
    // orReportMissing() with this operation's name.
    orReportMissing(engine(), "RewardedInterstitial.RequestRewardedInterstitial", [this] {
        const AdsManager_ZL& record = AdsManager_ZL::require(engine());
        AdNetwork& network = engine().state<AdNetwork>();
        // Set before load(), so that the child-directed setting is already in place when the
        // request is made.
        network.setRequestConfiguration(RequestConfiguration::forChildren(record.IsForFamily));
        RewardedInterstitialAd::load(
            network, record.admobRewardedInterstial, AdRequest{},
            whileAlive(*this,
                       [](RewardedInterstitial& self, std::shared_ptr<RewardedInterstitialAd> ad,
                          const std::optional<AdError>& error) {
                           self.adLoadCallback(std::move(ad), error);
                       }));
    });
}

void RewardedInterstitial::adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad,
                                          const std::optional<AdError>& error) {
    // Returns before the assignment, so a failed load leaves whatever was held before untouched.
    if (error || !ad) return;
    // Copied rather than moved: the subscriptions below still go through `ad`.
    rewardedInterstitialAd = ad;
    ad->onFailedToShow.subscribe(whileAlive(
        *this,
        [](RewardedInterstitial& self, const AdError& e) { self.HandleAdFailedToPresent(e); }));
    ad->onOpened.subscribe(
        whileAlive(*this, [](RewardedInterstitial& self) { self.HandleAdDidPresent(); }));
    ad->onClosed.subscribe(
        whileAlive(*this, [](RewardedInterstitial& self) { self.HandleAdDidDismiss(); }));
    ad->onImpression.subscribe(
        whileAlive(*this, [](RewardedInterstitial& self) { self.HandlePaidEvent(); }));
}

void RewardedInterstitial::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->show(
        whileAlive(*this, [](RewardedInterstitial& self, const Reward& reward) {
            self.userEarnedRewardCallback(reward);
        }));
}

void RewardedInterstitial::userEarnedRewardCallback(const Reward&) {
    // An empty callback object skips the message but not the reload below.
    if (SceneObject* target = callBackObject(engine()).get())
        target->sendMessage("InterstitialWatches");
    // Destroyed before the new request, because adLoadCallback() overwrites this pointer: a load
    // that answered at once would otherwise have its fresh ad destroyed here.
    if (rewardedInterstitialAd) rewardedInterstitialAd->destroy();
    RequestRewardedInterstitial();
}

void RewardedInterstitial::HandleAdFailedToPresent(const AdError&) {
    engine().log().info("Rewarded interstitial ad has failed to present.");
}

void RewardedInterstitial::HandleAdDidPresent() {
    engine().log().info("Rewarded interstitial ad has presented.");
}

void RewardedInterstitial::HandleAdDidDismiss() {
    engine().log().info("Rewarded interstitial ad has dismissed presentation.");
}

void RewardedInterstitial::HandlePaidEvent() {
    engine().log().info("Rewarded interstitial ad has received a paid event.");
}

namespace {
// Registers the two operations by name; the load, reward and presentation callbacks are reached
// through the lambdas above.
const Registration<RewardedInterstitial> rewardedInterstitialRegistration{
    "RewardedInterstitial", [](TypeBuilder<RewardedInterstitial>& t) {
        using H = RewardedInterstitial;
        t.op("RequestRewardedInterstitial", &H::RequestRewardedInterstitial)
            .op("ShowRewardedInterstitialAd", &H::ShowRewardedInterstitialAd);
    }};
}  // namespace

}  // namespace ts
