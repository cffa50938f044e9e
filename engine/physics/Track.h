#pragma once
// The ground of a level: a route through the world and the height profile along it. Physics
// runs in the vertical plane of the route of the first active track; the profile becomes a
// solid chain there, which bodies touch like any collider (contacts come through the track).
//
// The route runs through `path` (points in the object's own axes, their height ignored), or
// straight along the object's forward axis from its origin when `path` has fewer than two
// points. The profile gives heights above the object's own height at distances along the route;
// points must be at least 2 cm apart. Bodies meet the profile from above only: seen from the
// start of the route, ground lies below the line from one point to the next.
//
// When `drawn`, the track makes its own look when it is first switched on: a slab along each
// stretch of the profile, filled down to the object's height where it runs above it. The slabs
// are children named "Surface N" (and "Fill N").
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TrackPath.h"
#include "engine/physics/TrackPoint.h"

namespace ts {

class Track : public Collider {
  public:
    /// The route in world space, as the object stands now.
    TrackPath worldRoute() const;
    /// World height of the profile at `distance` (the nearest end's height beyond the ends;
    /// the object's height when the profile is empty).
    float heightAt(float distance) const;

    /// Route points in the object's own axes (metres); their y is ignored.
    std::vector<Vec3> path;
    /// Ground heights along the route, in order of distance.
    std::vector<TrackPoint> profile;
    /// Grip of the ground (0 ice, 1 dry asphalt).
    float friction = 0.9f;
    /// Width of the ridden surface in metres, for the look only.
    float width = 4;
    /// Whether the track makes its look, and its colour.
    bool drawn = true;
    Color color{0.42f, 0.44f, 0.47f, 1};

  protected:
    void onCreate() override;

  private:
    void makeLook();
};

}  // namespace ts
