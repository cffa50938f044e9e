#pragma once
// Settings of the local ad network: how often and how fast loads fill, and how shown ads behave.
#include <cstdint>

#include "engine/adnet/Reward.h"

namespace ts {

/// Plain settings given to AdNetwork; the network keeps a copy.
struct AdNetworkConfig {
    /// Share of loads that fill, 0..1 (settings.json /ads/fillRate); outside values are clamped.
    double fillRate = 1.0;
    /// Seconds from a load or an initialisation to its result (settings.json
    /// /ads/latencySeconds); negative values count as 0.
    double latencySeconds = 1.0;
    /// false: latency counts the seconds passed to AdNetwork::advance, with no threads, so
    /// headless runs repeat exactly. true: latency counts wall time on a worker thread.
    bool wallClock = false;
    /// Seconds an interstitial stays on screen before it closes by itself.
    double interstitialSeconds = 5.0;
    /// Length of a rewarded video; it pays when it has run this long.
    double rewardedSeconds = 15.0;
    /// Least seconds between the shows of two interstitials, counted from the network's start
    /// for the first one (settings.json /ads/interstitialCapSeconds); 0 is no cap. A show asked
    /// for sooner fails to show. Real seconds, as passed to AdNetwork::advance.
    double interstitialCapSeconds = 0;
    /// Rewarded videos count as watched the moment they are shown.
    bool autoWatch = false;
    /// What a watched rewarded ad pays.
    Reward reward{10.0, "coins"};
    /// Seed of the fill choices; the same seed gives the same fills and no-fills in order.
    std::uint32_t seed = 1;
};

}  // namespace ts
