/*
 * Builds unit meshes as plain lists of corners and faces, with no drawing of its own. Each static
 * builder first forces its counts into a usable range, then walks its surface tile by tile or side
 * by side and returns the finished mesh by value. Corners are appended face by face and never
 * shared between faces, so a box of single tiles holds 24 corners, not 8. Normals are given to
 * each face by the builder rather than worked out from corner order.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ts {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

}  // namespace

void ShapeMesh::addFace(std::initializer_list<Vec3> points, Vec3 normal) {
    // The face must be recorded before its corners go in, because the size of `corners` at this
    // moment is the index of its first one.
    faces.push_back({static_cast<std::uint32_t>(corners.size()),
                     static_cast<std::uint32_t>(points.size()), normal});
    corners.insert(corners.end(), points.begin(), points.end());
}

ShapeMesh ShapeMesh::box(int nx, int ny, int nz) {
    // Zero or negative counts become 1, which also keeps the tile divisions below from dividing by
    // zero; there is no upper limit.
    nx = std::max(1, nx), ny = std::max(1, ny), nz = std::max(1, nz);
    ShapeMesh m;
    // Each face is spanned by two of the axes; `u` and `v` run across it in tiles.
    struct Side {
        Vec3 normal, u, v;
        int nu, nv;
    };
    // In each row `u` cross `v` points against the normal, so all six sides wind the same way;
    // swapping `u` and `v` means swapping their counts too. A box of 2, 1, 1 tiles gets 1 + 1 + 2
    // + 2 + 2 + 2 = 10 faces.
    const Side sides[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, nz, ny}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, ny, nz},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, nx, nz}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}, nz, nx},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, ny, nx}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, nx, ny},
    };
    for (const Side& s : sides) {
        const Vec3 centre = s.normal * 0.5f;
        for (int i = 0; i < s.nu; ++i)
            for (int j = 0; j < s.nv; ++j) {
                // A tile's far edge uses the same expression as the next one's near edge, so
                // neighbours meet exactly: two tiles run -0.5 to 0, then 0 to 0.5.
                const float u0 = -0.5f + float(i) / float(s.nu), u1 = -0.5f + float(i + 1) / float(s.nu);
                const float v0 = -0.5f + float(j) / float(s.nv), v1 = -0.5f + float(j + 1) / float(s.nv);
                m.addFace({centre + s.u * u0 + s.v * v0, centre + s.u * u1 + s.v * v0,
                           centre + s.u * u1 + s.v * v1, centre + s.u * u0 + s.v * v1},
                          s.normal);
            }
    }
    return m;
}

ShapeMesh ShapeMesh::wedge() {
    ShapeMesh m;
    const float h = 0.5f;
    // About 0.707, which gives the slope's normal (0, n, -n) a length of 1.
    const float n = std::numbers::sqrt2_v<float> / 2;
    m.addFace({{-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}}, {0, -1, 0});
    m.addFace({{-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}}, {0, 0, 1});
    m.addFace({{h, -h, -h}, {h, h, h}, {-h, h, h}, {-h, -h, -h}}, {0, n, -n});
    m.addFace({{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0});
    m.addFace({{-h, h, h}, {-h, -h, h}, {-h, -h, -h}}, {-1, 0, 0});
    return m;
}

ShapeMesh ShapeMesh::cylinder(int segments) {
    segments = std::clamp(segments, 3, 128);
    ShapeMesh m;
    auto rim = [&](int i, float y) {
        // The remainder brings the last side back to the very corner the first began with, leaving
        // no rounding gap at the seam.
        const float a = kTau * float(i % segments) / float(segments);
        return Vec3{0.5f * std::cos(a), y, 0.5f * std::sin(a)};
    };
    for (int i = 0; i < segments; ++i) {
        // The normal is taken halfway between the side's two corners, where it is square to the
        // flat side: with 4 segments the first one points at 45 degrees.
        const float mid = kTau * (float(i) + 0.5f) / float(segments);
        m.addFace({rim(i, -0.5f), rim(i + 1, -0.5f), rim(i + 1, 0.5f), rim(i, 0.5f)},
                  {std::cos(mid), 0, std::sin(mid)});
    }
    // Each cap is a single face of `segments` corners. Both go round in the same direction, so
    // only the normal, y * 2 = 1 or -1, tells top from bottom.
    for (float y : {0.5f, -0.5f}) {
        m.faces.push_back({static_cast<std::uint32_t>(m.corners.size()),
                           static_cast<std::uint32_t>(segments),
                           {0, y * 2, 0}});
        for (int i = 0; i < segments; ++i) m.corners.push_back(rim(i, y));
    }
    return m;
}

ShapeMesh ShapeMesh::ring(int segments) {
    segments = std::clamp(segments, 3, 128);
    ShapeMesh m;
    auto at = [&](int i, float radius, float y) {
        const float a = kTau * float(i % segments) / float(segments);
        return Vec3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    constexpr float kOuter = 0.5f, kInner = 0.5f * kRingInner;
    for (int i = 0; i < segments; ++i) {
        const float mid = kTau * (float(i) + 0.5f) / float(segments);
        const Vec3 out{std::cos(mid), 0, std::sin(mid)};
        m.addFace({at(i, kOuter, -0.5f), at(i + 1, kOuter, -0.5f), at(i + 1, kOuter, 0.5f),
                   at(i, kOuter, 0.5f)},
                  out);
        // The inner wall faces the axis, hence the reversed normal and the swapped heights.
        m.addFace({at(i, kInner, 0.5f), at(i + 1, kInner, 0.5f), at(i + 1, kInner, -0.5f),
                   at(i, kInner, -0.5f)},
                  -out);
        // A flat ring with a hole is not convex, so its top and bottom are cut into one quad per
        // segment.
        for (float y : {0.5f, -0.5f})
            m.addFace(
                {at(i, kOuter, y), at(i + 1, kOuter, y), at(i + 1, kInner, y), at(i, kInner, y)},
                {0, y * 2, 0});
    }
    return m;
}

ShapeMesh ShapeMesh::sphere(int segments, int rings) {
    segments = std::clamp(segments, 3, 128);
    // At least two bands are needed: with one, the normal below would add opposite poles and
    // cancel to zero.
    rings = std::clamp(rings, 2, 64);
    ShapeMesh m;
    auto at = [&](int i, int j) {
        const float lon = kTau * float(i % segments) / float(segments);
        const float lat = std::numbers::pi_v<float> * (float(j) / float(rings) - 0.5f);
        return Vec3{0.5f * std::cos(lat) * std::cos(lon), 0.5f * std::sin(lat),
                    0.5f * std::cos(lat) * std::sin(lon)};
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // The sphere is centred on the origin, so the sum of two opposite corners points
            // outward through the face.
            const Vec3 normal = (at(i, j) + at(i + 1, j + 1)).normalized();
            // At either pole one edge of the quad shrinks to a point, so those bands are made of
            // triangles.
            if (j == 0)
                m.addFace({at(i, 0), at(i + 1, 1), at(i, 1)}, normal);
            else if (j == rings - 1)
                m.addFace({at(i, j), at(i + 1, j), at(i, j + 1)}, normal);
            else
                m.addFace({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, normal);
        }
    return m;
}

ShapeMesh ShapeMesh::grid(int nx, int nz) {
    nx = std::max(1, nx), nz = std::max(1, nz);
    ShapeMesh m;
    // The single upward normal serves both sides, so this flag is what keeps the grid visible from
    // below.
    m.twoSided = true;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            const float x0 = -0.5f + float(i) / float(nx), x1 = -0.5f + float(i + 1) / float(nx);
            const float z0 = -0.5f + float(j) / float(nz), z1 = -0.5f + float(j + 1) / float(nz);
            m.addFace({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}, {0, 1, 0});
        }
    return m;
}

}  // namespace ts
