#pragma once
// What the ad network reports when its initialisation completes.
#include <string>

namespace ts {

/// Outcome of AdNetwork::initialize. The local network always comes up ready.
struct InitStatus {
    bool ready = true;
    std::string description;
};

}  // namespace ts
