/*
 * Checks the ready-made meshes by their geometry instead of by stored corner lists: how many faces
 * there are, where the corners lie and which way the normals point. A face's average corner, from
 * centreOf, serves as its position, and comparing that with its normal tells outwards from
 * inwards. This works because the solids sit around the origin; the ring has a hole there, so its
 * walls need a test of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShapeMesh.h"

namespace ts {
namespace {

// A face is a run of count corners from index first in the shared list. The mean divides by count,
// so an empty face has no usable centre.
Vec3 centreOf(const ShapeMesh& m, const ShapeMesh::Face& f) {
    Vec3 sum;
    for (std::uint32_t i = 0; i < f.count; ++i) sum += m.corners[f.first + i];
    return sum * (1.f / static_cast<float>(f.count));
}

TEST(RenderShapeMesh, SolidsFitTheUnitCubeWithOutwardUnitNormals) {
    struct Case {
        const char* what;
        ShapeMesh mesh;
        std::size_t faces;
    };
    // The tiled box counts both faces of its three pairs: 2 * (6 + 12 + 8) = 52. The cylinder has
    // 12 sides and 2 caps.
    const Case cases[] = {
        {"box", ShapeMesh::box(), 6},
        {"tiled box", ShapeMesh::box(2, 3, 4), 2 * (2 * 3 + 3 * 4 + 2 * 4)},
        {"cylinder", ShapeMesh::cylinder(12), 12 + 2},
        {"sphere", ShapeMesh::sphere(10, 6), 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mesh.faces.size(), c.faces) << c.what;
        EXPECT_FALSE(c.mesh.twoSided) << c.what;
        for (const Vec3& p : c.mesh.corners) {
            EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f) << c.what;
            EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f) << c.what;
            EXPECT_LE(std::fabs(p.z), 0.5f + 1e-5f) << c.what;
        }
        for (const ShapeMesh::Face& f : c.mesh.faces) {
            EXPECT_GE(f.count, 3u) << c.what;
            EXPECT_NEAR(f.normal.length(), 1, 1e-4) << c.what;
            EXPECT_GT(f.normal.dot(centreOf(c.mesh, f)), 0) << c.what << " face points inwards";
        }
    }
}

TEST(RenderShapeMesh, GridsAreFlatTwoSidedTiles) {
    const ShapeMesh g = ShapeMesh::grid(3, 5);
    EXPECT_TRUE(g.twoSided);
    EXPECT_EQ(g.faces.size(), 15u);
    for (const Vec3& p : g.corners) EXPECT_EQ(p.y, 0);
    // Zero and negative tile counts are raised to one, so 0 by -1 still gives a face.
    EXPECT_EQ(ShapeMesh::grid(0, -1).faces.size(), 1u) << "at least one tile";
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

// A ring is open through the middle: every corner lies on its outer or inner edge, and each
// side face points away from the solid between them (the inner ones towards the axis).
TEST(RenderShapeMesh, RingsAreOpenThroughTheMiddle) {
    const ShapeMesh ring = ShapeMesh::ring(16);
    EXPECT_EQ(ring.faces.size(), 16u * 4);
    EXPECT_FALSE(ring.twoSided);
    constexpr float kInner = 0.5f * ShapeMesh::kRingInner;
    for (const Vec3& p : ring.corners) {
        const float r = std::hypot(p.x, p.z);
        EXPECT_TRUE(std::fabs(r - 0.5f) < 1e-4f || std::fabs(r - kInner) < 1e-4f) << r;
        EXPECT_NEAR(std::fabs(p.y), 0.5f, 1e-5f);
    }
    for (const ShapeMesh::Face& f : ring.faces) {
        const Vec3 c = centreOf(ring, f);
        const float r = std::hypot(c.x, c.z);
        const Vec3 outward{c.x / r, 0, c.z / r};
        // The second factor changes sign at the middle radius. On the outer wall both factors must
        // be positive; on the inner wall both must be negative, so one check serves either.
        if (std::fabs(f.normal.y) > 0.5f)
            EXPECT_GT(f.normal.y * c.y, 0) << "caps face away from the middle plane";
        else
            EXPECT_GT(f.normal.dot(outward) * (r - (0.5f + kInner) / 2), 0)
                << "side faces point away from the solid";
    }
}

}  // namespace
}  // namespace ts
