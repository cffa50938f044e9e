/*
 * Creates interstitials under shared ownership and offers creation and loading in one call.
 */
#include "engine/adnet/InterstitialAd.h"

#include <utility>

namespace ts {

std::shared_ptr<InterstitialAd> InterstitialAd::create(AdNetwork& network, std::string unitId) {
    // The constructor is not public, so std::make_shared could not call it.
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(network, std::move(unitId)));
}

void InterstitialAd::load(AdNetwork& network, std::string unitId, const AdRequest& request,
                          LoadCallback callback) {
    loadThen(create(network, std::move(unitId)), request, std::move(callback));
}

}  // namespace ts
