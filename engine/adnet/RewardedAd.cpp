/*
 * Builds rewarded ads and can start a load on a new one in the same call.
 */
#include "engine/adnet/RewardedAd.h"

#include <utility>

namespace ts {

std::shared_ptr<RewardedAd> RewardedAd::create(AdNetwork& network, std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(network, std::move(unitId)));
}

void RewardedAd::load(AdNetwork& network, std::string unitId, const AdRequest& request,
                      LoadCallback callback) {
    // The pending load holds the new ad, which nothing else owns here.
    loadThen(create(network, std::move(unitId)), request, std::move(callback));
}

}  // namespace ts
