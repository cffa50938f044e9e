#pragma once
// The platform's own reachability test the ad components make before and apart from the probe:
// carrier data and a local network both count.
#include "engine/core/Engine.h"
#include "engine/services/App.h"

namespace ts {

/// True unless the platform reports no network at all.
inline bool someNetworkReachable(Engine& engine) {
    return engine.app().reachability() != Reachability::NotReachable;
}

}  // namespace ts
