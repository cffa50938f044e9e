#include "engine/physics/TrackPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Angles.h"

namespace ts {
namespace {

// Points closer than this are one point.
constexpr float kSamePoint = 0.01f;
// Rounded-off corners are cut into pieces no longer than this, so the heading changes in
// small steps and the lean the kit derives from the turn rate stays smooth.
constexpr float kMaxPiece = 2.0f;
// Corners turning less than this (or doubling back) are left as they are.
constexpr float kStraightTurn = 0.01f;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Farther out than this, distances along a route lose their centimetres in float arithmetic.
constexpr float kFarthest = 1e6f;
bool usable(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.z) && std::abs(v.x) < kFarthest &&
           std::abs(v.z) < kFarthest;
}

float wrapPi(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

// Turns `v` (on the ground plane) by `angle` radians; a positive angle turns +z towards -x.
Vec3 turned(Vec3 v, float angle) {
    const float c = std::cos(angle), sn = std::sin(angle);
    return {v.x * c - v.z * sn, 0, v.x * sn + v.z * c};
}

}  // namespace

TrackPath::TrackPath() : points_{{0, 0, 0}, {0, 0, 1}} {
    measure();
}

TrackPath TrackPath::straight(Vec3 start, Vec3 direction) {
    Vec3 d = flat(direction).normalized();
    if (d.length() == 0 || !std::isfinite(d.x) || !std::isfinite(d.z)) d = {0, 0, 1};
    if (!usable(start)) start = {};
    TrackPath p;
    p.points_ = {flat(start), flat(start) + d};
    p.measure();
    return p;
}

TrackPath TrackPath::through(const std::vector<Vec3>& given) {
    std::vector<Vec3> pts;
    for (Vec3 v : given) {
        if (!usable(v)) continue;
        v = flat(v);
        if (pts.empty() || (v - pts.back()).length() >= kSamePoint) pts.push_back(v);
    }
    if (pts.size() < 2) return straight(pts.empty() ? Vec3{} : pts.front(), {0, 0, 1});
    TrackPath p;
    p.points_.assign(1, pts.front());
    auto add = [&p](Vec3 q) {
        if ((q - p.points_.back()).length() >= kSamePoint) p.points_.push_back(q);
    };
    // Each corner is rounded off with a circular arc that takes up to half of the stretch on
    // either side, so straight stretches stay straight and turns are as wide as they can be.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        const Vec3 in = pts[i] - pts[i - 1], out = pts[i + 1] - pts[i];
        const Vec3 da = in.normalized(), db = out.normalized();
        const float turn = std::acos(std::clamp(da.dot(db), -1.f, 1.f));
        if (turn < kStraightTurn || turn > kPi - kStraightTurn) {
            add(pts[i]);
            continue;
        }
        const float side = da.x * db.z - da.z * db.x > 0 ? 1.f : -1.f;
        const float reach = 0.5f * std::min(in.length(), out.length());
        const float radius = reach / std::tan(turn / 2);
        const Vec3 start = pts[i] - da * reach;
        const Vec3 centre = start + turned(da, side * kPi / 2) * radius;
        const int pieces = std::max(1, static_cast<int>(std::ceil(radius * turn / kMaxPiece)));
        add(start);
        for (int k = 1; k < pieces; ++k)
            add(centre + turned(start - centre,
                                side * turn * static_cast<float>(k) / static_cast<float>(pieces)));
        add(pts[i] + db * reach);
    }
    add(pts.back());
    if (p.points_.size() < 2) return straight(pts.front(), pts.back() - pts.front());
    p.measure();
    return p;
}

void TrackPath::measure() {
    const std::size_t n = points_.size();
    arc_.assign(n, 0.f);
    std::vector<float> seg(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 d = points_[i + 1] - points_[i];
        arc_[i + 1] = arc_[i] + d.length();
        seg[i] = std::atan2(d.x, d.z);
    }
    heading_.assign(n, 0.f);
    heading_[0] = seg.front();
    heading_[n - 1] = seg.back();
    for (std::size_t i = 1; i + 1 < n; ++i)
        heading_[i] = seg[i - 1] + wrapPi(seg[i] - seg[i - 1]) / 2;
    for (std::size_t i = 1; i < n; ++i)
        heading_[i] = heading_[i - 1] + wrapPi(heading_[i] - heading_[i - 1]);
}

std::size_t TrackPath::segmentAt(float distance) const {
    auto it = std::upper_bound(arc_.begin(), arc_.end(), distance);
    std::size_t i = it == arc_.begin() ? 0 : static_cast<std::size_t>(it - arc_.begin()) - 1;
    return std::min(i, arc_.size() - 2);
}

Vec3 TrackPath::point(float distance) const {
    if (!std::isfinite(distance)) distance = 0;
    const std::size_t i = segmentAt(distance);
    const float len = arc_[i + 1] - arc_[i];
    const float u = (distance - arc_[i]) / len;
    return points_[i] + (points_[i + 1] - points_[i]) * u;
}

Vec3 TrackPath::tangent(float distance) const {
    const float h = headingDegrees(distance) * kPi / 180.f;
    return {std::sin(h), 0, std::cos(h)};
}

float TrackPath::headingDegrees(float distance) const {
    if (!std::isfinite(distance)) distance = 0;
    float h;
    if (distance <= 0) {
        h = heading_.front();
    } else if (distance >= length()) {
        h = heading_.back();
    } else {
        const std::size_t i = segmentAt(distance);
        const float u = (distance - arc_[i]) / (arc_[i + 1] - arc_[i]);
        h = heading_[i] + (heading_[i + 1] - heading_[i]) * u;
    }
    float deg = std::fmod(h * 180.f / kPi, 360.f);
    return deg < 0 ? deg + 360.f : deg;
}

float TrackPath::curvature(float distance) const {
    if (!std::isfinite(distance) || distance <= 0 || distance >= length()) return 0;
    const std::size_t i = segmentAt(distance);
    return (heading_[i + 1] - heading_[i]) / (arc_[i + 1] - arc_[i]);
}

float TrackPath::project(Vec3 world) const {
    const Vec3 q = flat(world);
    float best = std::numeric_limits<float>::max();
    float at = 0;
    const std::size_t last = points_.size() - 2;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec3 a = points_[i], d = points_[i + 1] - a;
        const float len2 = d.dot(d);
        float u = (q - a).dot(d) / len2;
        // The route goes on straight beyond its ends.
        if (i > 0) u = std::max(u, 0.f);
        if (i < last) u = std::min(u, 1.f);
        const Vec3 off = q - (a + d * u);
        const float dist2 = off.dot(off);
        if (dist2 < best) {
            best = dist2;
            at = arc_[i] + u * (arc_[i + 1] - arc_[i]);
        }
    }
    return at;
}

}  // namespace ts
