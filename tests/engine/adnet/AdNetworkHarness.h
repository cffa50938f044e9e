#pragma once
// Test support: an ad network on engine time whose queue is drained the way the main loop does.
#include <cmath>
#include <string>
#include <vector>

#include "engine/adnet/AdNetwork.h"
#include "engine/services/MainQueue.h"

namespace ts::test {

constexpr double kFrame = 1.0 / 60.0;

struct AdNetworkHarness {
    static AdNetworkConfig testConfig() {
        AdNetworkConfig config;
        config.latencySeconds = 0.5;
        config.interstitialSeconds = 5.0;
        config.rewardedSeconds = 15.0;
        config.reward = {25.0, "gems"};
        return config;
    }
    explicit AdNetworkHarness(const AdNetworkConfig& config = testConfig()) : network(config) {
        network.attach(queue);
    }
    /// One frame: the network moves on, then the queue drains.
    void frame(double seconds = kFrame) {
        network.advance(seconds);
        queue.drain();
    }
    /// Frames of kFrame until `seconds` have passed.
    void run(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
        for (int i = 0; i < frames; ++i) frame();
    }

    MainQueue queue;  // first: it outlives the network, as the engine's does
    AdNetwork network;
    std::vector<std::string> seen;  // events in the order handlers saw them
};

}  // namespace ts::test
