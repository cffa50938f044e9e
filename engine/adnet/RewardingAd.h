#pragma once
// What the two rewarded kinds share: shown with a reward callback for that showing only, and
// reporting each reward through onEarnedReward as well.
#include <functional>

#include "engine/adnet/FullScreenAd.h"

namespace ts {

class RewardingAd : public FullScreenAd {
  public:
    using RewardCallback = std::function<void(const Reward& reward)>;

    /// Plays the ad; when it is watched to the end `onReward` runs (this showing only), then
    /// onEarnedReward fires.
    void show(RewardCallback onReward);

    /// The ad was watched to the end; fires before onClosed.
    AdEvent<const Reward&> onEarnedReward;

  protected:
    using FullScreenAd::FullScreenAd;

  private:
    bool paysReward() const override { return true; }
    void earnReward(const Reward& reward) override;

    RewardCallback rewardCallback_;
};

}  // namespace ts
