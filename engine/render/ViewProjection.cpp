/*
 * Projects world points to window pixels for a perspective camera that looks along its own +z
 * axis. The constructor derives the axes and tangents once, and the other methods only read them.
 * mayShow and clip expect coordinates already passed through toView, and toScreen divides by
 * depth, so polygons go through clip first to be cut at kNear.
 */
#include "engine/render/ViewProjection.h"

#include <cmath>
#include <numbers>

namespace ts {
namespace {

// Clipping a little outside the viewport keeps polygon edges off the visible border.
constexpr float kGuard = 1.02f;

struct Plane {
    Vec3 n;
    float d;
    // Positive on the kept side. The normal need not be unit length, so only the sign and ratios
    // of these values mean anything.
    float distance(Vec3 p) const { return n.dot(p) + d; }
};

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Walks the edges once, keeping inside corners and adding one where an edge crosses. out is
// cleared first, so it must not be the same vector as in.
void clipAgainst(const Plane& plane, const std::vector<ViewProjection::Vertex>& in,
                 std::vector<ViewProjection::Vertex>& out) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& a = in[i];
        const auto& b = in[(i + 1) % n];
        const float da = plane.distance(a.p), db = plane.distance(b.p);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so the divisor is never zero. With da = 3 and db = -1, t is
            // 0.75, three quarters of the way to b.
            const float t = da / (da - db);
            out.push_back({a.p + (b.p - a.p) * t, mix(a.c, b.c, t)});
        }
    }
}

}  // namespace

ViewProjection::ViewProjection(Vec3 eye, Quat rotation, float fov, float width, float height)
    : eye_(eye), width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    const Quat q = rotation.normalized();
    right_ = q.rotate({1, 0, 0});
    up_ = q.rotate({0, 1, 0});
    ahead_ = q.rotate({0, 0, 1});
    // Written as a negated range so that NaN also falls back to the default.
    if (!(fov >= 1 && fov <= 179)) fov = kDefaultFieldOfView;
    // Dividing by 360 halves the vertical angle and converts it to radians: 90 degrees gives a
    // tangent of 1, and a 600 pixel high window then has a focal length of 300 pixels.
    tanY_ = std::tan(fov * std::numbers::pi_v<float> / 360.f);
    tanX_ = tanY_ * width_ / height_;
    focal_ = height_ / 2 / tanY_;
}

Vec3 ViewProjection::toView(Vec3 world) const {
    return directionToView(world - eye_);
}

Vec3 ViewProjection::directionToView(Vec3 d) const {
    return {right_.dot(d), up_.dot(d), ahead_.dot(d)};
}

Vec2 ViewProjection::toScreen(Vec3 v) const {
    // Screen y grows downwards, hence the minus sign.
    return {width_ / 2 + v.x / v.z * focal_, height_ / 2 - v.y / v.z * focal_};
}

// Tests a bounding sphere in view space. True is no guarantee: near a corner of the view a sphere
// can pass each plane test and still lie outside.
bool ViewProjection::mayShow(Vec3 c, float r) const {
    if (c.z + r < kNear || c.z - r > kFar) return false;
    // Distance to each side plane through the eye; the planes' normals are not unit length.
    const float nx = std::sqrt(1 + tanX_ * tanX_ * kGuard * kGuard);
    const float ny = std::sqrt(1 + tanY_ * tanY_ * kGuard * kGuard);
    const float sx = c.z * tanX_ * kGuard, sy = c.z * tanY_ * kGuard;
    return (sx - c.x) / nx >= -r && (sx + c.x) / nx >= -r && (sy - c.y) / ny >= -r &&
           (sy + c.y) / ny >= -r;
}

void ViewProjection::clip(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch) const {
    const float gx = tanX_ * kGuard, gy = tanY_ * kGuard;
    const Plane planes[] = {
        {{0, 0, 1}, -kNear}, {{-1, 0, gx}, 0}, {{1, 0, gx}, 0},
        {{0, -1, gy}, 0},    {{0, 1, gy}, 0},  {{0, 0, -1}, kFar},
    };
    for (const Plane& plane : planes) {
        if (polygon.empty()) return;
        bool allInside = true;
        for (const Vertex& v : polygon)
            if (plane.distance(v.p) < 0) {
                allInside = false;
                break;
            }
        if (allInside) continue;
        clipAgainst(plane, polygon, scratch);
        // The result returns to polygon for the next plane, and scratch keeps its memory for
        // reuse.
        polygon.swap(scratch);
    }
    if (polygon.size() < 3) polygon.clear();
}

}  // namespace ts
