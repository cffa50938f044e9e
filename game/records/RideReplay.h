#pragma once
// A replay asked for before a riding scene loads: the ride its RideRecorder plays back instead
// of the player's input, either given (a ride file) or the level's recorded best.
#include <optional>
#include <string>

#include "game/records/RideFile.h"

namespace ts {

struct RideReplay {
    /// Play the stored best ride of the level the scene plays.
    bool bestOfLevel = false;
    /// Play this ride (from a file); it must have been ridden on the level's present course.
    std::optional<RideFile> ride;
    /// Why the replay could not start, once the scene tried; empty while it plays or played.
    std::string refused;

    /// Whether a replay was asked for.
    bool asked() const { return bestOfLevel || ride.has_value(); }
};

}  // namespace ts
