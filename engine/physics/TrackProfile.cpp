/*
 * Finds the first point at or past the asked distance and blends linearly from the point before
 * it, so points must be sorted by ascending distance.
 */
#include "engine/physics/TrackProfile.h"

namespace ts {

float heightAlong(const std::vector<TrackPoint>& profile, float distance) {
    if (profile.empty()) return 0;
    if (distance <= profile.front().distance) return profile.front().height;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const TrackPoint& a = profile[i - 1];
        const TrackPoint& b = profile[i];
        if (distance <= b.distance) {
            const float span = b.distance - a.distance;
            // Between points (10, 2) and (20, 6), distance 15 gives u = 0.5 and height 4.
            const float u = span > 0 ? (distance - a.distance) / span : 1.f;
            return a.height + (b.height - a.height) * u;
        }
    }
    return profile.back().height;
}

}  // namespace ts
