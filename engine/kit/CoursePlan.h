#pragma once
// A level's ground written as a list of features, read into what a track and its level need: the
// height profile, the route on the ground plane, and marks where coins, barriers, checkpoint
// gates and the finish stand. Heights are metres above the course's own height, distances
// metres along the route from the start of the features.
//
// Features, one a string, in riding order (all numbers in metres):
//   flat L                a level stretch
//   kicker H [over L]     a ramp curving up to a lip H high, then straight down to the ground
//   hill H over L         a rounded bump H high (negative: a dip) back to the same height
//   ramp H over L         a smooth slope to a ground H higher (negative: lower), which stays
//   step H, drop H        a sheer step up by H, or down by H
//   gap L                 a hole L wide (falling in is a crash)
//   bumps N H             N rounded bumps H high, 1.6 m each
//   coin [H], barrier, checkpoint, finish [H]
//                         marks at this point (a coin H above the ground, 1 m by default; the
//                         finish object's origin H above it, 0 by default)
//   place PATH [H]        stands the object at PATH (below the course's parent) here, H above
//                         the ground (time pick-ups, watches, anything on the route)
// Route, one a string: straight L, left A over L, right A over L (A in degrees; right turns
// towards +x from +z). Past its end the route goes on straight.
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/physics/TrackPoint.h"

namespace ts {

struct CoursePlan {
    struct Mark {
        enum class Kind { coin, barrier, checkpoint, finish, place };
        Kind kind = Kind::coin;
        float distance = 0;
        /// Height of the ground there.
        float ground = 0;
        /// Height above the ground (coins, placed objects).
        float lift = 0;
        /// Path of a placed object, below the course's parent.
        std::string path;
    };

    /// Level ground before the first feature, and after the last.
    static constexpr float kLeadIn = 20;
    static constexpr float kRunOut = 30;
    /// Depth of a gap's floor below its edges.
    static constexpr float kGapDepth = 15;

    std::vector<TrackPoint> profile;
    /// Route points in the course's own axes, from (0, 0, 0) heading +z.
    std::vector<Vec3> path;
    std::vector<Mark> marks;
    /// Where the last feature ends.
    float length = 0;
    /// What could not be read, one line each ("feature 3 \"kiker 1\": unknown kind").
    std::vector<std::string> errors;

    static CoursePlan read(const std::vector<std::string>& features,
                           const std::vector<std::string>& route);
    /// Ground height of the profile at `distance`.
    float groundAt(float distance) const;
};

}  // namespace ts
