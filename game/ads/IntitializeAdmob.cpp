/*
 * Drives the standard banner, the interstitial and the rewarded video from network start to close,
 * through slots kept in the engine's state rather than in the component. CallAds leads to
 * completeInitialisation, which launches the banner routine and the first full-screen loads and
 * raises IsInitialized as its last step. Interstitial and rewarded video are both created by
 * loadFullScreen, while the banner has its own request path. Events come back to the Handle
 * methods, which log, forward rewarded outcomes, count banner failures and start further loads.
 * Requests log the exceptions they catch, so a caller learns the result from the slot or the
 * flags.
 */
#include "game/ads/IntitializeAdmob.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/adnet/InterstitialAd.h"
#include "engine/adnet/RewardedAd.h"
#include "engine/adnet/RewardedInterstitialAd.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/App.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/ads/MissingComponent.h"
#include "game/ads/RewardedInterstitial.h"
#include "game/ads/WatchRewardedVideoAd.h"
#include "game/save/PrefKeys.h"

namespace ts {

namespace {
AdSize bannerSize(BannerType type, const App& app) {
    switch (type) {
        case BannerType::Simple_Banner:
            return AdSize::standard();
        case BannerType::Adaptive_Banner:
            // Anchored at the full width of the screen in its current orientation.
            return AdSize::adaptive(app.screenWidth());
        // Smart_Banner has no case of its own: it lands here together with numbers outside the
        // enum, so a stored 7 gives the same size as a stored 2.
        default:
            return AdSize::smart();
    }
}
}  // namespace

IntitializeAdmob::Slots& IntitializeAdmob::slots(Engine& engine) {
    return engine.state<Slots>();
}

// Returns the slot itself, not a copy, because onCreate assigns through it.
Ref<IntitializeAdmob>& IntitializeAdmob::_instance(Engine& engine) {
    return slots(engine).instance;
}

IntitializeAdmob& IntitializeAdmob::require(Engine& engine) {
    return required(_instance(engine), "IntitializeAdmob", "the ad service");
}

void IntitializeAdmob::onCreate() {
    // Assigned without a test, so a second service takes over the registration from the first; the
    // ads in the slots carry over to it.
    _instance(engine()) = Ref<IntitializeAdmob>(this);
}

void IntitializeAdmob::onStart() {
    // IsInitialized is also a registered field, so a value of true set before the start is dropped
    // here and only a completion opens the service.
    IsInitialized = false;
}

// ---------------------------------------------------------------- initialisation

void IntitializeAdmob::CallAds() {
    try {
        engine().state<AdNetwork>().initialize(whileAlive(
            *this,
            [](IntitializeAdmob& self, const InitStatus&) { self.completeInitialisation(); }));
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

// The status the network reports is not examined: a completion is a completion.
void IntitializeAdmob::completeInitialisation() {
    // The interstitial and rewarded requests catch their own exceptions, so one that fails does
    // not stop the next step. A missing RewardedInterstitial does throw out of require(): the
    // error is logged, IsInitialized is not set by this completion, and the loads already started
    // go on.
    try {
        // Can start before IsInitialized is set because the routine waits a second before its
        // first request; RequestBanner would return at once while the flag is false.
        startRoutine(bannerStartup());
        RequestAdmobInterstitial();
        CallRewardBasedVideo();
        RewardedInterstitial::require(engine()).RequestRewardedInterstitial();
        IsInitialized = true;
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

Routine IntitializeAdmob::bannerStartup() {
    Slots& s = slots(engine());
    // A repeated completion finds the view of an earlier one and starts no second sequence. A
    // destroyed banner also counts, since DestoryBanner leaves the slot filled.
    if (s.bannerView) co_return;
    co_await seconds(1);
    for (;;) {
        // With hideBanner this never requests and goes on as long as the component lives.
        if (AdsManager_ZL::require(engine()).showBanner == ShowBannerEnum::showBanner &&
            !s.bannerView)
            RequestBanner();
        // RequestBanner returns nothing and logs its own exceptions, so the slot is the only sign
        // of success. A filled slot means a view was created, not that it has loaded; a failed
        // load is handled by HandleOnAdFailedToLoad.
        if (s.bannerView) co_return;
        co_await seconds(1);
    }
}

// The handlers are passed along with the new ad before load() is called, and the request
// configuration is set before it too, so both are in place for this load. The returned reference
// points to the object owned by the slot, which lets the caller add subscriptions; it must not be
// kept past the next request for the same slot.
template <class Ad>
Ad& IntitializeAdmob::loadFullScreen(std::shared_ptr<Ad>& slot, const std::string& unitId,
                                     const AdHandlers<IntitializeAdmob>& handlers) {
    Ad& ad = placeAd(slot, Ad::create(engine().state<AdNetwork>(), unitId), *this, handlers);
    setRequestConfiguration();
    ad.load(AdRequest{});
    return ad;
}

// Reads IsForFamily from the record at each call, so a changed setting reaches the next
// full-screen load without a restart of the network.
void IntitializeAdmob::setRequestConfiguration() {
    engine().state<AdNetwork>().setRequestConfiguration(
        RequestConfiguration::forChildren(AdsManager_ZL::require(engine()).IsForFamily));
}

// ---------------------------------------------------------------- banner

void IntitializeAdmob::RequestBanner() {
    if (!IsInitialized) return;
    try {
        engine().log().info("Requested ");
        // Cleared before the record is looked up, so a request that ends in an exception also
        // leaves the flag false until some banner reports a load.
        BannerAdLoaded = false;
        const AdsManager_ZL& record = AdsManager_ZL::require(engine());
        // A view already in the slot stays where it is, loaded and shown.
        requestBannerView(slots(engine()).bannerView, record.admobBanner,
                          bannerSize(record.bannerType, engine().app()), record.adsPosition, *this,
                          AdHandlers<IntitializeAdmob>{&IntitializeAdmob::HandleOnAdLoaded,
                                                       &IntitializeAdmob::HandleOnAdFailedToLoad,
                                                       &IntitializeAdmob::HandleOnAdOpened,
                                                       &IntitializeAdmob::HandleOnAdClosed});
    } catch (const std::exception& e) {
        engine().log().error(std::string("Exception in requestion banner with msseage ") +
                             e.what());
    }
}

void IntitializeAdmob::ShowBanner() {
    try {
        if (const auto& view = slots(engine()).bannerView) view->show();
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void IntitializeAdmob::HideBanner() {
    if (const auto& view = slots(engine()).bannerView) view->hide();
}

// Because the slot stays filled, the startup routine will not create a replacement; a new banner
// after this needs a call to RequestBanner.
void IntitializeAdmob::DestoryBanner() {
    try {
        if (const auto& view = slots(engine()).bannerView) view->destroy();
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void IntitializeAdmob::HandleOnAdLoaded() {
    BannerAdLoaded = true;
    engine().prefs().setInt(keys::Banner, 0);
    engine().log().info("Handle banner AdLoaded event received");
}

void IntitializeAdmob::HandleOnAdFailedToLoad(const AdError& error) {
    engine().log().info("zumbra GD ");
    const std::int32_t stored = engine().prefs().getInt(keys::Banner, 0);
    // A stored count at the top of the range stays there rather than wrapping round to 1.
    const std::int32_t count =
        stored < std::numeric_limits<std::int32_t>::max() ? stored + 1 : stored;
    engine().log().info("Failed to load here " + std::to_string(count));
    // Stored before the retry so that a retry which fails, even immediately, reads the raised
    // count. From 0, the first failure stores 1 and requests again, the second stores 2 and stops
    // there. A count of 3 left in the preferences makes the next failure 4, with no retry until a
    // load or an opening sets the key back to 0.
    engine().prefs().setInt(keys::Banner, count);
    if (count == 1) RequestBanner();
    engine().log().info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void IntitializeAdmob::HandleOnAdOpened() {
    engine().prefs().setInt(keys::Banner, 0);
    engine().log().info("HandleAdOpened event received");
}

void IntitializeAdmob::HandleOnAdClosed() {
    engine().log().info("HandleAdClosed event received");
}

// ---------------------------------------------------------------- interstitial

void IntitializeAdmob::RequestAdmobInterstitial() {
    // Has no IsInitialized test, unlike RequestBanner: completeInitialisation calls this before it
    // sets the flag, and such a test would suppress the first load.
    try {
        loadFullScreen(slots(engine()).interstitial,
                       AdsManager_ZL::require(engine()).admobInterstial,
                       {&IntitializeAdmob::HandleOnAdLoadedIntersital,
                        &IntitializeAdmob::HandleOnAdFailedToLoadIntersital,
                        &IntitializeAdmob::HandleOnAdOpenedIntersital,
                        &IntitializeAdmob::HandleOnAdClosedIntersital});
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

// Changes state when it answers false after initialisation: the slot then holds a newly requested
// ad, and a later call answers true only once that newest ad has loaded.
bool IntitializeAdmob::HasAdmobInterstialAvaible() {
    if (!IsInitialized) return false;
    if (const auto& ad = slots(engine()).interstitial; ad && ad->isLoaded()) return true;
    RequestAdmobInterstitial();
    return false;
}

void IntitializeAdmob::ShowAdmobInterstialAd() {
    if (const auto& ad = slots(engine()).interstitial) ad->show();
}

void IntitializeAdmob::HandleOnAdLoadedIntersital() {
    engine().log().info("HandleAdLoaded event received");
}

// Only logs. The next attempt comes from HasAdmobInterstialAvaible, which finds the ad not loaded
// and requests another.
void IntitializeAdmob::HandleOnAdFailedToLoadIntersital(const AdError& error) {
    engine().log().info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void IntitializeAdmob::HandleOnAdOpenedIntersital() {
    engine().log().info("HandleAdOpened event received");
}

void IntitializeAdmob::HandleOnAdClosedIntersital() {
    // Must come before the request, which overwrites the slot and with it this path to the closed
    // ad. Requesting here gives the next interstitial the whole time until the next show to load.
    if (const auto& ad = slots(engine()).interstitial) ad->destroy();
    RequestAdmobInterstitial();
    engine().log().info("HandleAdClosed event received");
}

// ---------------------------------------------------------------- rewarded video

void IntitializeAdmob::CallRewardBasedVideo() {
    try {
        // The reward arrives after the load and the show, so it is subscribed after the load.
        RewardedAd& ad = loadFullScreen(slots(engine()).rewardedAd,
                                        AdsManager_ZL::require(engine()).admobRewarded,
                                        {&IntitializeAdmob::HandleRewardBasedVideoLoaded,
                                         &IntitializeAdmob::HandleRewardBasedVideoFailedToLoad,
                                         &IntitializeAdmob::HandleRewardBasedVideoOpened,
                                         &IntitializeAdmob::HandleRewardBasedVideoClosed});
        // The reward event is not among the four handlers loadFullScreen takes. It is subscribed
        // once for each ad object; LoadRewardBasedVideo reuses the object and so must not
        // subscribe again, or one reward would be reported twice.
        ad.onEarnedReward.subscribe(
            whileAlive(*this, [](IntitializeAdmob& self, const Reward& reward) {
                self.HandleRewardBasedVideoRewarded(reward);
            }));
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void IntitializeAdmob::LoadRewardBasedVideo() {
    try {
        setRequestConfiguration();
        const auto& ad = slots(engine()).rewardedAd;
        // Thrown only to reach the catch below, which turns an empty slot into an error line
        // instead of a null access.
        if (!ad) throw std::runtime_error("no rewarded video to load again");
        ad->load(AdRequest{});
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

bool IntitializeAdmob::HasRewardedAvaiable() {
    if (!IsInitialized) return false;
    if (const auto& ad = slots(engine()).rewardedAd; ad && ad->isLoaded()) return true;
    CallRewardBasedVideo();
    return false;
}

void IntitializeAdmob::ShowRewardedAds() {
    if (const auto& ad = slots(engine()).rewardedAd) ad->show();
}

// The target is looked up at each message, so the outcome goes to whichever object is set at that
// moment; with none, the message is dropped.
void IntitializeAdmob::sendToRewardedCallback(std::string_view message) {
    if (SceneObject* target = WatchRewardedVideoAd::callBackObject(engine()).get())
        target->sendMessage(message);
}

void IntitializeAdmob::HandleRewardBasedVideoLoaded() {
    engine().log().info("HandleRewardBasedVideoLoaded event received");
}

// Runs for background loads as well, so the callback object can receive "RewardedVideoFailed"
// without any video having been shown.
void IntitializeAdmob::HandleRewardBasedVideoFailedToLoad(const AdError& error) {
    try {
        sendToRewardedCallback("RewardedVideoFailed");
        engine().log().info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                            error.message);
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void IntitializeAdmob::HandleRewardBasedVideoOpened() {
    engine().log().info("HandleRewardBasedVideoOpened event received");
}

// The reload starts on the same ad object while it is still on screen; its close follows.
void IntitializeAdmob::HandleRewardBasedVideoRewarded(const Reward& reward) {
    try {
        // Sent before the reload, so the player's reward does not depend on it. If the receiver
        // throws, the reload is skipped and the next HasRewardedAvaiable call requests a video if
        // none is loaded.
        sendToRewardedCallback("VideoWatches");
        engine().log().info(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}",
                                        reward.amount, reward.type));
        LoadRewardBasedVideo();
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void IntitializeAdmob::HandleRewardBasedVideoClosed() {
    // Sent on every close, rewarded or not. A watched video therefore gives "VideoWatches" first
    // and "RewardedVideoFailed" after it, and a receiver has to expect both in that order.
    sendToRewardedCallback("RewardedVideoFailed");
    engine().log().info("HandleRewardBasedVideoClosed event received");
}

// ---------------------------------------------------------------- rewarded interstitial

void IntitializeAdmob::ShowRewardedInterstitialAd() {
    // The reward callback is empty, so earning a reward here sends no message to the callback
    // object.
    if (const auto& ad = slots(engine()).rewardedInterstitialAd) ad->show([](const Reward&) {});
}

namespace {
// Operations are found by these strings, which do not follow a renamed method; changing one breaks
// whatever refers to it by name.
const Registration<IntitializeAdmob> intitializeAdmobRegistration{
    "IntitializeAdmob", [](TypeBuilder<IntitializeAdmob>& t) {
        using S = IntitializeAdmob;
        t.field("BannerAdLoaded", &S::BannerAdLoaded)
            .field("IsInitialized", &S::IsInitialized)
            .op("CallAds", &S::CallAds)
            .op("RequestBanner", &S::RequestBanner)
            .op("ShowBanner", &S::ShowBanner)
            .op("HideBanner", &S::HideBanner)
            .op("DestoryBanner", &S::DestoryBanner)
            .op("RequestAdmobInterstitial", &S::RequestAdmobInterstitial)
            .op("ShowAdmobInterstialAd", &S::ShowAdmobInterstialAd)
            .op("CallRewardBasedVideo", &S::CallRewardBasedVideo)
            .op("LoadRewardBasedVideo", &S::LoadRewardBasedVideo)
            .op("ShowRewardedAds", &S::ShowRewardedAds)
            .op("ShowRewardedInterstitialAd", &S::ShowRewardedInterstitialAd);
    }};
}  // namespace

}  // namespace ts
