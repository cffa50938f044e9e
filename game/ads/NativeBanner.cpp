/*
 * Ties a medium-rectangle banner to the activation of its scene object. Activation starts a
 * routine that waits for the ad service to be initialised, then requests or destroys the banner as
 * OnActive says; deactivation destroys it if OnDeactive is Hide. The view sits in one slot per
 * engine run, shared by all NativeBanner components, so a destroy by one removes a banner
 * requested by another. The event handlers only log.
 */
#include "game/ads/NativeBanner.h"

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toasts.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/ads/IntitializeAdmob.h"

namespace ts {

namespace {
// Separate from the service's Slots, so this banner and the standard one can exist side by side.
struct BigBannerSlot {
    std::shared_ptr<BannerView> view;
};
}  // namespace

std::shared_ptr<BannerView>& NativeBanner::BigBannerView(Engine& engine) {
    return engine.state<BigBannerSlot>().view;
}

void NativeBanner::onActivate() {
    startRoutine(waitThenAct());
}

// The wait ends with the object's deactivation; the next activation waits afresh.
void NativeBanner::onDeactivate() {
    // With another value the banner outlives the deactivation and stays in the shared slot.
    if (OnDeactive == BigBanner::Hide) DestroyAd();
}

Routine NativeBanner::waitThenAct() {
    co_await until([this] { return checkMe(); });
    // Read after the wait, so a change of OnActive made meanwhile still counts.
    if (OnActive == BigBanner::Show)
        RequestBanner();
    else
        DestroyAd();
}

// Looks both components up afresh at each check, since either may be created later. It tests for
// null instead of using require(), because absence during the wait is normal and should log no
// error.
bool NativeBanner::checkMe() const {
    if (!AdsManager_ZL::instance(engine())) return false;
    const IntitializeAdmob* service = IntitializeAdmob::_instance(engine()).get();
    return service && service->IsInitialized;
}

void NativeBanner::DestroyAd() {
    std::shared_ptr<BannerView>& slot = BigBannerView(engine());
    if (slot) slot->destroy();
    // Emptying the slot makes a repeated call do nothing, unlike the service's DestoryBanner,
    // which keeps its view.
    slot.reset();
}

void NativeBanner::RequestBanner() {
    const IntitializeAdmob* service = IntitializeAdmob::_instance(engine()).get();
    // The routine has already waited for this, but RequestBanner is also a registered operation
    // and can be called at any time; an early call shows a toast and requests nothing.
    if (!service || !service->IsInitialized) {
        engine().state<Toasts>().show("not initilized ", false);
        return;
    }
    try {
        const AdsManager_ZL& record = AdsManager_ZL::require(engine());
        // Shown at once, without waiting for the load.
        requestBannerView(BigBannerView(engine()), record.admobBigBanner, AdSize::mediumRectangle(),
                          adPosition, *this,
                          AdHandlers<NativeBanner>{&NativeBanner::HandleOnBigBannerAdLoaded,
                                                   &NativeBanner::HandleOnBigBannerAdFailedToLoad,
                                                   &NativeBanner::HandleOnBigBannerAdOpened,
                                                   &NativeBanner::HandleOnBigBannerAdClosed})
            .show();
    } catch (const std::exception& e) {
        engine().log().error(std::string("Exception in requestion banner with msseage ") +
                             e.what());
    }
}

void NativeBanner::HandleOnBigBannerAdLoaded() {
    engine().log().info("HandleOnBigBannerAdLoaded event received");
}

// Unlike the standard banner, a failure here is neither counted nor retried, and the slot is left
// as it is.
void NativeBanner::HandleOnBigBannerAdFailedToLoad(const AdError& error) {
    engine().log().info("HandleOnBigBannerAdFailedToLoad event received with message: " +
                        error.message);
}

void NativeBanner::HandleOnBigBannerAdOpened() {
    engine().log().info("HandleOnBigBannerAdOpened event received");
}

void NativeBanner::HandleOnBigBannerAdClosed() {
    engine().log().info("HandleOnBigBannerAdClosed event received");
}

namespace {
const Registration<NativeBanner> nativeBannerRegistration{
    "NativeBanner", [](TypeBuilder<NativeBanner>& t) {
        using N = NativeBanner;
        t.field("adPosition", &N::adPosition)
            .field("width", &N::width)
            .field("height", &N::height)
            .field("OnActive", &N::OnActive)
            .field("OnDeactive", &N::OnDeactive)
            .op("DestroyAd", &N::DestroyAd)
            .op("RequestBanner", &N::RequestBanner);
    }};
}  // namespace

}  // namespace ts
