#pragma once
// A rewarded ad that comes up unasked between screens: loaded with a callback, shown with a
// reward callback, and otherwise reported through the four presentation events.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/adnet/RewardingAd.h"

namespace ts {

class RewardedInterstitialAd : public RewardingAd {
  public:
    /// Receives the loaded ad, or null and the error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                            const std::optional<AdError>& error)>;

    /// A new, unloaded ad for `unitId`; subscribe to its events, then load() it.
    static std::shared_ptr<RewardedInterstitialAd> create(AdNetwork& network, std::string unitId);
    /// Creates and loads an ad; `callback` runs on the main loop with the result.
    static void load(AdNetwork& network, std::string unitId, const AdRequest& request,
                     LoadCallback callback);
    using FullScreenAd::load;

    AdFormat format() const override { return AdFormat::RewardedInterstitial; }

  private:
    using RewardingAd::RewardingAd;
};

}  // namespace ts
