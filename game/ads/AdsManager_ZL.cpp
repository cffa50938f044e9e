/*
 * Gives the rest of the game one entry point for ads and analytics, holding configuration but no
 * ad of its own. Creation registers the facade in the engine's state and completes its ids; static
 * helpers then find it there. Banner calls act on the view in the ad service's slot, or ask the
 * service for one. Interstitial requests pass to the configured ad caller, and analytics calls go
 * straight through.
 */
#include "game/ads/AdsManager_ZL.h"

#include "engine/adnet/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/App.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdsCaller.h"
#include "game/ads/IntitializeAdmob.h"
#include "game/ads/MissingComponent.h"
#include "game/ads/RewardedInterstitial.h"
#include "game/analytics/GameAnalytics.h"

namespace ts {

namespace {
// State is looked up by type, so this wrapper gives the facade reference a slot of its own in each
// engine.
struct FacadeSlot {
    Ref<AdsManager_ZL> facade;
};

// Returns the service's own slot by reference, so callers see whatever view the latest request put
// there.
std::shared_ptr<BannerView>& bannerSlot(Engine& engine) {
    return IntitializeAdmob::slots(engine).bannerView;
}
}  // namespace

Ref<AdsManager_ZL>& AdsManager_ZL::instance(Engine& engine) {
    return engine.state<FacadeSlot>().facade;
}

AdsManager_ZL& AdsManager_ZL::require(Engine& engine) {
    return required(instance(engine), "AdsManager_ZL", "the ad facade");
}

// A later facade takes over unconditionally; the earlier one stays where it is.
void AdsManager_ZL::onCreate() {
    // Registration and ids come before the calls that may throw, so a failure below still leaves a
    // usable facade. If setSleepTimeout() throws, keepAcrossLoads() is skipped as well.
    instance(engine()) = Ref<AdsManager_ZL>(this);
    takeUnsetIdsFromSettings();
    try {
        engine().app().setSleepTimeout(App::kNeverSleep);
        engine().keepAcrossLoads(object());
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void AdsManager_ZL::takeUnsetIdsFromSettings() {
    const AdSettings& s = AdSettings::of(engine());
    // An id set in the scene wins. The copy is made once, at creation, so settings loaded later do
    // not reach this facade; an id empty in both places stays empty.
    for (const AdIdField& id : kAdIdFields)
        if (std::string& value = this->*id.field; value.empty()) value = s.id(id.name);
}

// `what` is the public method's name, so a call from ShowBanner is reported as
// "AdsManager_ZL.ShowBanner".
void AdsManager_ZL::requestServiceBanner(const char* what) {
    orReportMissing(engine(), std::string("AdsManager_ZL.") + what,
                    [this] { IntitializeAdmob::require(engine()).RequestBanner(); });
}

void AdsManager_ZL::ShowMyBanner() {
    requestServiceBanner("ShowMyBanner");
}

void AdsManager_ZL::ShowBanner() {
    const auto& view = bannerSlot(engine());
    // Only an empty slot leads to a request here. A destroyed view still fills the slot, so
    // ShowMyBanner() is the call that asks for a new one regardless.
    if (!view)
        requestServiceBanner("ShowBanner");
    else if (showBanner == ShowBannerEnum::showBanner)
        view->show();
    else
        view->destroy();
}

void AdsManager_ZL::HideBanner() {
    const auto& view = bannerSlot(engine());
    if (!view) return;
    if (showBanner == ShowBannerEnum::showBanner)
        view->hide();
    else
        view->destroy();
}

void AdsManager_ZL::DestoryBanner() {
    if (const auto& view = bannerSlot(engine())) view->destroy();
}

void AdsManager_ZL::RequestBanner() {
    // The mode is tested before the slot, so hideBanner blocks even a first request; ShowBanner()
    // makes that request in either mode.
    if (showBanner == ShowBannerEnum::hideBanner) return;
    if (const auto& view = bannerSlot(engine()))
        view->show();
    else
        requestServiceBanner("RequestBanner");
}

// The ad service's own rewarded-interstitial slot is never filled by any load, so this entry
// shows the one the system does load: the ad RewardedInterstitial holds.
void AdsManager_ZL::ShowRewardedInterstitial() {
    orReportMissing(engine(), "AdsManager_ZL.ShowRewardedInterstitial", [this] {
        RewardedInterstitial::require(engine()).ShowRewardedInterstitialAd();
    });
}

// The oneToOne flag is dropped on purpose: the ad caller always gets false.
void AdsManager_ZL::CallInterstitialAd(Adspref adspref, bool) {
    // The Ref is empty when no caller was configured or it has been destroyed; the request then
    // ends without a log line.
    if (AdsCaller* caller = adCaller.get()) caller->CallingAdsThroughAssignIds(adspref, false);
}

void AdsManager_ZL::SendAnalytics(const std::string& eventName, const std::string& callingFrom,
                                  const std::string& anyValue) {
    GameAnalytics::customEvent(engine(), eventName, callingFrom, anyValue);
}

void AdsManager_ZL::SendAnalytics(const std::string& eventName) {
    GameAnalytics::customEvent(engine(), eventName);
}

void AdsManager_ZL::LevelStart(const std::string& LevelName, const std::string& LevelNum) {
    GameAnalytics::levelStart(engine(), LevelName, LevelNum);
}

void AdsManager_ZL::LevelComplete(const std::string& LevelName, float,
                                  const std::string& LevelNum) {
    GameAnalytics::levelComplete(engine(), LevelName, LevelNum);
}

void AdsManager_ZL::LevelFail(const std::string& LevelName, const std::string& FailReason,
                              const std::string& LevelNum) {
    GameAnalytics::levelFail(engine(), LevelName, FailReason, LevelNum);
}

// Goes through the facade's method, so a true `oneToOne` reaches the ad caller as false.
void AdsManager_ZL::requestInterstitial(Engine& engine, Adspref adspref, bool oneToOne) {
    if (AdsManager_ZL* facade = instance(engine).get())
        facade->CallInterstitialAd(adspref, oneToOne);
}

// Bypasses CallInterstitialAd(), so the flag arrives unchanged. AdsCaller ignores it, but the
// method is virtual and an override could tell the two routes apart.
void AdsManager_ZL::requestThroughCaller(Engine& engine, Adspref adspref, bool tempOneToOne) {
    AdsManager_ZL* facade = instance(engine).get();
    if (!facade) return;
    if (AdsCaller* caller = facade->adCaller.get())
        caller->CallingAdsThroughAssignIds(adspref, tempOneToOne);
}

namespace {
const Registration<AdsManager_ZL> adsManager_ZLRegistration{
    "AdsManager_ZL", [](TypeBuilder<AdsManager_ZL>& t) {
        using M = AdsManager_ZL;
        t.field("IsForFamily", &M::IsForFamily).field("adCaller", &M::adCaller);
        // Uses the same table as the settings, so an id added there gets its scene field, settings
        // key and default together.
        for (const AdIdField& id : kAdIdFields) t.field(std::string(id.name), id.field);
        // SendAnalytics is overloaded; the cast below picks the version taking only an event name.
        t.field("adsPosition", &M::adsPosition)
            .field("bannerType", &M::bannerType)
            .field("showBanner", &M::showBanner)
            .field("wantToSkipFirstAd", &M::wantToSkipFirstAd)
            .op("ShowMyBanner", &M::ShowMyBanner)
            .op("ShowBanner", &M::ShowBanner)
            .op("HideBanner", &M::HideBanner)
            .op("DestoryBanner", &M::DestoryBanner)
            .op("RequestBanner", &M::RequestBanner)
            .op("ShowRewardedInterstitial", &M::ShowRewardedInterstitial)
            .op("SendAnalytics", static_cast<void (M::*)(const std::string&)>(&M::SendAnalytics));
    }};
}  // namespace

}  // namespace ts
