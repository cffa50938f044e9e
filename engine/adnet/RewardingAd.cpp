#include "engine/adnet/RewardingAd.h"

#include <utility>

namespace ts {

void RewardingAd::show(RewardCallback onReward) {
    if (isDestroyed()) return;
    rewardCallback_ = std::move(onReward);
    present();
}

void RewardingAd::earnReward(const Reward& reward) {
    // Taken out first: the callback belongs to this showing only, and may show the ad again.
    RewardCallback callback = std::exchange(rewardCallback_, nullptr);
    if (callback) callback(reward);
    if (!isDestroyed()) onEarnedReward.fire(reward);
}

}  // namespace ts
