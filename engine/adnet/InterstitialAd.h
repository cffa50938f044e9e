#pragma once
// A full-screen ad that closes by itself after a few seconds on screen, paying nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/adnet/FullScreenAd.h"

namespace ts {

class InterstitialAd : public FullScreenAd {
  public:
    /// Receives the loaded ad, or null and the error.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad,
                                            const std::optional<AdError>& error)>;

    /// A new, unloaded interstitial for `unitId`; subscribe to its events, then load() it.
    static std::shared_ptr<InterstitialAd> create(AdNetwork& network, std::string unitId);
    /// Creates and loads an interstitial; `callback` runs on the main loop with the result.
    static void load(AdNetwork& network, std::string unitId, const AdRequest& request,
                     LoadCallback callback);
    using FullScreenAd::load;

    AdFormat format() const override { return AdFormat::Interstitial; }
    /// Puts the ad on screen for the network's interstitialSeconds; onFailedToShow if it cannot.
    void show() { present(); }

  private:
    using FullScreenAd::FullScreenAd;
};

}  // namespace ts
