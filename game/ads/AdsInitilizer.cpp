/*
 * Waits in a routine for a reachable network, then starts the ad service; a failed check hands
 * over to a fresh routine.
 */
#include "game/ads/AdsInitilizer.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/App.h"
#include "game/ads/IntitializeAdmob.h"
#include "game/ads/SomeNetwork.h"

namespace ts {

void AdsInitilizer::onStart() {
    if (engine().app().platform() == Platform::IPhone) startRoutine(startUp());
}

void AdsInitilizer::CallAdsNow() {
    startRoutine(startUp());
}

// Real time, so a paused game does not hold advertising back.
Routine AdsInitilizer::startUp() {
    co_await realSeconds(kFirstCheckSeconds);
    if (someNetworkReachable(engine())) {
        IntitializeAdmob::require(engine()).CallAds();
        co_return;
    }
    co_await realSeconds(kRetrySeconds);
    // The new routine repeats the first wait, so while no network is found the checks fall at
    // about 1 s, 32 s and 63 s.
    startRoutine(startUp());
}

namespace {
const Registration<AdsInitilizer> adsInitilizerRegistration{
    "AdsInitilizer",
    [](TypeBuilder<AdsInitilizer>& t) { t.op("CallAdsNow", &AdsInitilizer::CallAdsNow); }};
}  // namespace

}  // namespace ts
