/*
 * Turns an activation or an outside request into a connectivity probe, whose answer comes back
 * through a callback and ends at the ad service. Button calls go straight to the service. Missing
 * components surface as exceptions or reports that end in the log, so the caller carries on.
 */
#include "game/ads/AdsCaller.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/ads/CheckInternetConnectivity.h"
#include "game/ads/IntitializeAdmob.h"
#include "game/ads/MissingComponent.h"
#include "game/ads/SomeNetwork.h"

namespace ts {

void AdsCaller::onActivate() {
    if (isSplash) return;
    try {
        // The skip flag is tested first, so a facade that skips the first ad costs no network
        // check. Without a facade, require() throws and no probe starts.
        if (!AdsManager_ZL::require(engine()).wantToSkipFirstAd && someNetworkReachable(engine()))
            startProbe();
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void AdsCaller::CallingAdsThroughAssignIds(Adspref, bool) {
    if (!someNetworkReachable(engine())) return;
    try {
        startProbe();
    } catch (const std::exception& e) {
        // The controllers asking go on whatever happens here; a missing probe is reported.
        engine().log().error(e.what());
    }
}

void AdsCaller::startProbe() {
    CheckInternetConnectivity::require(engine()).CheckInternetConnection(
        [self = Ref<AdsCaller>(this)](bool answer, std::shared_ptr<PingRequest> ping) {
            // The answer can arrive after this component is gone; the Ref is then empty and the
            // answer is dropped.
            if (AdsCaller* caller = self.get()) caller->InternetResponce(answer, std::move(ping));
        });
}

void AdsCaller::InternetResponce(bool answer, std::shared_ptr<PingRequest>) {
    if (answer)
        AdmobAd();
    else
        CallStaticAd();
}

void AdsCaller::AdmobAd() {
    try {
        IntitializeAdmob& service = IntitializeAdmob::require(engine());
        if (service.HasAdmobInterstialAvaible()) service.ShowAdmobInterstialAd();
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void AdsCaller::CallStaticAd() {
    // Differs from AdmobAd() in its error path: a missing service is reported under the name given
    // here.
    orReportMissing(engine(), "AdsCaller.CallStaticAd", [this] {
        IntitializeAdmob& service = IntitializeAdmob::require(engine());
        if (service.HasAdmobInterstialAvaible()) service.ShowAdmobInterstialAd();
    });
}

void AdsCaller::CallingToAds() {
    AdmobAd();
}

namespace {
const Registration<AdsCaller> adsCallerRegistration{
    "AdsCaller", [](TypeBuilder<AdsCaller>& t) {
        // Scenes bind to these strings, so they must stay in step with the scene files.
        t.field("isSplash", &AdsCaller::isSplash)
            .op("CallingToAds", &AdsCaller::CallingToAds)
            .op("AdmobAd", &AdsCaller::AdmobAd)
            .op("CallStaticAd", &AdsCaller::CallStaticAd);
    }};
}  // namespace

}  // namespace ts
