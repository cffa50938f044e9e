#pragma once
// The unit meshes the 3D view builds shapes from: flat convex faces with outward normals, inside
// the cube -0.5..0.5 (cylinders stand along y; grids lie flat in x and z at y = 0).
#include <cstdint>
#include <vector>

#include "engine/core/Vec3.h"

namespace ts {

struct ShapeMesh {
    /// One flat convex face: `count` corners from `first` in `corners`, in order round the edge.
    struct Face {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        Vec3 normal;
    };

    /// A box whose faces are split into tiles: `nx`, `ny`, `nz` tiles along each axis.
    static ShapeMesh box(int nx = 1, int ny = 1, int nz = 1);
    /// A ramp: the box's lower half cut off along the diagonal, rising from the bottom edge at
    /// -z to the top edge at +z (the slope faces up and back).
    static ShapeMesh wedge();
    /// A cylinder of diameter 1 and height 1 about y, with `segments` sides and flat caps.
    static ShapeMesh cylinder(int segments);
    /// Inner diameter of rings, as a share of the outer one.
    static constexpr float kRingInner = 0.84f;
    /// A flat ring (a tyre, a rim) of outer diameter 1 and height 1 about y, `segments` around.
    static ShapeMesh ring(int segments);
    /// A sphere of diameter 1 made of `segments` slices around y and `rings` bands pole to pole.
    static ShapeMesh sphere(int segments, int rings);
    /// A flat square at y = 0 facing up, split into `nx` by `nz` tiles; seen from both sides.
    static ShapeMesh grid(int nx, int nz);

    std::vector<Vec3> corners;
    std::vector<Face> faces;
    /// Faces are drawn from behind too (flat shapes), so they are not culled.
    bool twoSided = false;

  private:
    void addFace(std::initializer_list<Vec3> points, Vec3 normal);
};

}  // namespace ts
