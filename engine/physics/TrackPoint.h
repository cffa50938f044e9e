#pragma once
// One point of a track's ground profile: how far along the route, and how high.
#include "engine/core/FieldCodec.h"

namespace ts {

struct TrackPoint {
    /// Metres along the track's route from its first point.
    float distance = 0;
    /// Metres above the track object's own height.
    float height = 0;

    static void describe(RecordBuilder<TrackPoint>& r) {
        r.name = "TrackPoint";
        r.field("distance", &TrackPoint::distance).field("height", &TrackPoint::height);
    }
};

}  // namespace ts
