#pragma once
// The perspective of one camera on a viewport: world points to view space (x right, y up, z
// ahead, metres) and on to pixels (origin at the top left, y down), with polygon clipping to
// the view volume so nothing behind the eye or far off-screen reaches the rasteriser.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace ts {

class ViewProjection {
  public:
    /// Nearest drawn distance ahead of the eye, in metres.
    static constexpr float kNear = 0.05f;
    /// Farthest drawn distance, in metres.
    static constexpr float kFar = 2000.f;
    /// Field of view used when a camera's is not a usable angle (outside 1..179 degrees).
    static constexpr float kDefaultFieldOfView = 60.f;

    /// A corner of a polygon being clipped: its view-space point and its colour.
    struct Vertex {
        Vec3 p;
        Color c;
    };

    /// A camera at `eye` turned by `rotation`, with a vertical field of view in degrees, on a
    /// viewport of `width` x `height` pixels.
    ViewProjection(Vec3 eye, Quat rotation, float fieldOfViewDegrees, float width, float height);

    /// A world point in view space.
    Vec3 toView(Vec3 world) const;
    /// A world direction in view space (no translation).
    Vec3 directionToView(Vec3 world) const;
    /// A view-space point in front of the eye (z > 0) on the viewport, in pixels.
    Vec2 toScreen(Vec3 view) const;
    /// Pixels per unit of x/z (and y/z): the focal length of the viewport.
    float focal() const { return focal_; }
    /// Whether a sphere (view-space centre, radius in metres) may show at all.
    bool mayShow(Vec3 viewCentre, float radius) const;
    /// Clips a convex view-space polygon, in place, to the view volume (with a small margin
    /// beyond the viewport's edges); it may come back empty. `scratch` is working space.
    void clip(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch) const;

    float width() const { return width_; }
    float height() const { return height_; }

  private:
    Vec3 eye_;
    // Rows of the world-to-view rotation.
    Vec3 right_, up_, ahead_;
    float width_, height_;
    float tanY_, tanX_, focal_;
};

}  // namespace ts
