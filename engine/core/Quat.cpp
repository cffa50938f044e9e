#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ts {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
constexpr double kDegD = std::numbers::pi / 180.0;
// Below this |cos(pitch)| roll is lost in the rounding of a float quaternion.
constexpr double kGimbalCos = 1e-5;

float wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0) d += 360.f;
    // fmod of a value a hair below 360 after the sign flip can round up to 360 exactly.
    return d >= 360.f ? 0.f : d;
}
}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    float h = degrees * kDeg * 0.5f;
    float s = std::sin(h);
    return {std::cos(h), a.x * s, a.y * s, a.z * s};
}

Quat Quat::fromEuler(Vec3 d) {
    // z is applied first, so it stands rightmost.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::euler() const {
    // R = Ry * Rx * Rz. Pitch comes from m12 = -sin(x) against |cos(x)|, which stays accurate near
    // the vertical; roll from m10 = cos(x)sin(z), m11 = cos(x)cos(z); yaw is then solved from
    // R * Rz(-z) = Ry * Rx, whose entries are large wherever the pitch is, so the three angles
    // always rebuild this rotation. At the vertical roll is 0 and yaw takes the whole turn.
    double qw = w, qx = x, qy = y, qz = z;
    const double n = std::sqrt(qw * qw + qx * qx + qy * qy + qz * qz);
    if (n <= 0) return {};
    qw /= n, qx /= n, qy /= n, qz /= n;
    const double m00 = 1 - 2 * (qy * qy + qz * qz), m01 = 2 * (qx * qy - qw * qz);
    const double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
    const double m12 = 2 * (qy * qz - qw * qx);
    const double m20 = 2 * (qx * qz - qw * qy), m21 = 2 * (qy * qz + qw * qx);
    const double cosx = std::hypot(m10, m11);
    const double ex = std::atan2(-m12, cosx);
    const double ez = cosx < kGimbalCos ? 0.0 : std::atan2(m10, m11);
    const double cz = std::cos(ez), sz = std::sin(ez);
    const double ey = std::atan2(-(m20 * cz - m21 * sz), m00 * cz - m01 * sz);
    return {wrap360(static_cast<float>(ex / kDegD)), wrap360(static_cast<float>(ey / kDegD)),
            wrap360(static_cast<float>(ez / kDegD))};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = q.cross(v) * 2.f;
    return v + t * w + q.cross(t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(w * w + x * x + y * y + z * z);
    if (l <= 0) return {};
    return {w / l, x / l, y / l, z / l};
}

}  // namespace ts
