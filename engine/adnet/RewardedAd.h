#pragma once
// A rewarded video: pays its reward when watched to the end, nothing when closed early.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/adnet/RewardingAd.h"

namespace ts {

class RewardedAd : public RewardingAd {
  public:
    /// Receives the loaded ad, or null and the error.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error)>;

    /// A new, unloaded rewarded ad for `unitId`; subscribe to its events, then load() it.
    static std::shared_ptr<RewardedAd> create(AdNetwork& network, std::string unitId);
    /// Creates and loads a rewarded ad; `callback` runs on the main loop with the result.
    static void load(AdNetwork& network, std::string unitId, const AdRequest& request,
                     LoadCallback callback);
    using FullScreenAd::load;

    AdFormat format() const override { return AdFormat::Rewarded; }
    /// Plays the video; a reward goes to onEarnedReward.
    void show() { RewardingAd::show(nullptr); }
    using RewardingAd::show;

  private:
    using RewardingAd::RewardingAd;
};

}  // namespace ts
