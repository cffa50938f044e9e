/*
 * Makes rewarded interstitials and couples creation with a first load whose result goes to a
 * callback.
 */
#include "engine/adnet/RewardedInterstitialAd.h"

#include <utility>

namespace ts {

std::shared_ptr<RewardedInterstitialAd> RewardedInterstitialAd::create(AdNetwork& network,
                                                                       std::string unitId) {
    return std::shared_ptr<RewardedInterstitialAd>(
        new RewardedInterstitialAd(network, std::move(unitId)));
}

void RewardedInterstitialAd::load(AdNetwork& network, std::string unitId, const AdRequest& request,
                                  LoadCallback callback) {
    // An empty callback is accepted: loadThen() tests it before calling, and the ad's events fire
    // regardless.
    loadThen(create(network, std::move(unitId)), request, std::move(callback));
}

}  // namespace ts
