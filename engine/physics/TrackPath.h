#pragma once
// The route of a track on the ground plane: a polyline through world points (x, z) with its
// corners rounded off, measured by distance along it. Physics runs in the route's vertical plane,
// with the distance as its horizontal axis and the world height as its vertical one; this class
// maps between the two. Before its first point and past its last it goes on straight along the end
// headings.
#include <vector>

#include "engine/core/Vec3.h"

namespace ts {

class TrackPath {
  public:
    /// A straight route through the world origin along +z (distance = z).
    TrackPath();
    /// A straight route from `start` along the horizontal part of `direction`.
    static TrackPath straight(Vec3 start, Vec3 direction);
    /// A route through `points` (their y is ignored) whose corners are rounded off by circular
    /// arcs taking up to half of the stretch on either side. Fewer than two distinct points give
    /// a straight route along +z through the first point (or the origin).
    static TrackPath through(const std::vector<Vec3>& points);

    /// Length from the first point to the last, in metres.
    float length() const { return arc_.back(); }
    /// Point on the ground plane (y = 0) at `distance` metres along the route.
    Vec3 point(float distance) const;
    /// Unit horizontal direction of travel at `distance`.
    Vec3 tangent(float distance) const;
    /// Heading at `distance`, in degrees about the up axis (0 along +z, 90 along +x).
    float headingDegrees(float distance) const;
    /// Turn rate at `distance`: radians of heading per metre, positive turning towards +x from
    /// +z (clockwise seen from above).
    float curvature(float distance) const;
    /// Distance along the route of the point nearest to `world` (its y is ignored).
    float project(Vec3 world) const;
    /// World position of the plane point (distance, height).
    Vec3 toWorld(float distance, float height) const {
        Vec3 p = point(distance);
        p.y = height;
        return p;
    }
    /// The vertices after rounding off, on the ground plane.
    const std::vector<Vec3>& vertices() const { return points_; }

  private:
    // Index of the segment holding `distance` (clamped to the first and last).
    std::size_t segmentAt(float distance) const;
    void measure();

    std::vector<Vec3> points_;
    // Distance of each vertex from the first.
    std::vector<float> arc_;
    // Heading in radians at each vertex, the mean of its two segments', unwrapped so
    // neighbours never differ by more than half a turn.
    std::vector<float> heading_;
};

}  // namespace ts
