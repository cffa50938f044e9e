#include "engine/adnet/RewardedAd.h"

#include <utility>

namespace ts {

std::shared_ptr<RewardedAd> RewardedAd::create(AdNetwork& network, std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(network, std::move(unitId)));
}

void RewardedAd::load(AdNetwork& network, std::string unitId, const AdRequest& request,
                      LoadCallback callback) {
    create(network, std::move(unitId))
        ->startLoad(request,
                    [callback = std::move(callback)](const std::shared_ptr<FullScreenAd>& ad,
                                                     const std::optional<AdError>& error) {
                        if (callback) callback(std::static_pointer_cast<RewardedAd>(ad), error);
                    });
}

void RewardedAd::show(RewardCallback onReward) {
    if (isDestroyed()) return;
    rewardCallback_ = std::move(onReward);
    present();
}

void RewardedAd::earnReward(const Reward& reward) {
    // Taken out first: the callback belongs to this showing only, and may show the ad again.
    RewardCallback callback = std::exchange(rewardCallback_, nullptr);
    if (callback) callback(reward);
    if (!isDestroyed()) onEarnedReward.fire(reward);
}

}  // namespace ts
