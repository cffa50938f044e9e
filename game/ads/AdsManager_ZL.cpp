#include "game/ads/AdsManager_ZL.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/App.h"
#include "game/ads/AdsCaller.h"

namespace ts {

namespace {
struct FacadeSlot {
    Ref<AdsManager_ZL> facade;
};
}  // namespace

Ref<AdsManager_ZL>& AdsManager_ZL::instance(Engine& engine) {
    return engine.state<FacadeSlot>().facade;
}

// A later facade takes over unconditionally; the earlier one stays where it is.
void AdsManager_ZL::onCreate() {
    instance(engine()) = Ref<AdsManager_ZL>(this);
    engine().app().setSleepTimeout(App::kNeverSleep);
    engine().keepAcrossLoads(object());
}

// The oneToOne flag is dropped on purpose: the ad caller always gets false.
void AdsManager_ZL::CallInterstitialAd(Adspref adspref, bool) {
    if (AdsCaller* caller = adCaller.get()) caller->CallingAdsThroughAssignIds(adspref, false);
}

void AdsManager_ZL::requestInterstitial(Engine& engine, Adspref adspref, bool oneToOne) {
    if (AdsManager_ZL* facade = instance(engine).get())
        facade->CallInterstitialAd(adspref, oneToOne);
}

void AdsManager_ZL::requestThroughCaller(Engine& engine, Adspref adspref, bool tempOneToOne) {
    AdsManager_ZL* facade = instance(engine).get();
    if (!facade) return;
    if (AdsCaller* caller = facade->adCaller.get())
        caller->CallingAdsThroughAssignIds(adspref, tempOneToOne);
}

namespace {
const Registration<AdsManager_ZL> reg{
    "AdsManager_ZL", [](TypeBuilder<AdsManager_ZL>& t) {
        t.field("IsForFamily", &AdsManager_ZL::IsForFamily)
            .field("adCaller", &AdsManager_ZL::adCaller)
            .field("admobAppID", &AdsManager_ZL::admobAppID)
            .field("admobBanner", &AdsManager_ZL::admobBanner)
            .field("admobBigBanner", &AdsManager_ZL::admobBigBanner)
            .field("admobFailoverBanner", &AdsManager_ZL::admobFailoverBanner)
            .field("admobInterstial", &AdsManager_ZL::admobInterstial)
            .field("admobRewardedInterstial", &AdsManager_ZL::admobRewardedInterstial)
            .field("admobRewarded", &AdsManager_ZL::admobRewarded)
            .field("adsPosition", &AdsManager_ZL::adsPosition)
            .field("bannerType", &AdsManager_ZL::bannerType)
            .field("showBanner", &AdsManager_ZL::showBanner)
            .field("wantToSkipFirstAd", &AdsManager_ZL::wantToSkipFirstAd);
    }};
}  // namespace

}  // namespace ts
