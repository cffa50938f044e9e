#pragma once
// A rewarded ad that comes up unasked between screens: loaded with a callback, shown with a
// reward callback, and otherwise reported through the four presentation events.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/adnet/FullScreenAd.h"

namespace ts {

class RewardedInterstitialAd : public FullScreenAd {
  public:
    /// Receives the loaded ad, or null and the error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                            const std::optional<AdError>& error)>;
    using RewardCallback = std::function<void(const Reward& reward)>;

    /// A new, unloaded ad for `unitId`; subscribe to its events, then load() it.
    static std::shared_ptr<RewardedInterstitialAd> create(AdNetwork& network, std::string unitId);
    /// Creates and loads an ad; `callback` runs on the main loop with the result.
    static void load(AdNetwork& network, std::string unitId, const AdRequest& request,
                     LoadCallback callback);
    using FullScreenAd::load;

    AdFormat format() const override { return AdFormat::RewardedInterstitial; }
    /// Plays the ad; when it is watched to the end `onReward` runs, then onEarnedReward fires.
    void show(RewardCallback onReward);

    /// The ad was watched to the end; fires before onClosed.
    AdEvent<const Reward&> onEarnedReward;

  private:
    using FullScreenAd::FullScreenAd;
    bool paysReward() const override { return true; }
    void earnReward(const Reward& reward) override;

    RewardCallback rewardCallback_;
};

}  // namespace ts
