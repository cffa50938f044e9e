#pragma once
// What the mixer knows of a sound clip where it plays: its name, length and whether it repeats.
#include <string>

namespace ts {

struct ClipInfo {
    /// Asset name from the asset catalogue.
    std::string name;
    /// Seconds one pass of the clip lasts.
    double length = 1;
    /// Starts over at the end (a looping source's clip); one-shots never loop.
    bool loop = false;
};

}  // namespace ts
