#include "engine/core/Quat.h"

#include <algorithm>
#include <numbers>

namespace ts {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;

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
    // Inverse of R = Ry * Rx * Rz: the matrix element m12 = -sin(x).
    float sinx = 2.f * (w * x - y * z);
    sinx = std::clamp(sinx, -1.f, 1.f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::abs(sinx) < 0.99999f) {
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        // Gimbal lock: fold all of the remaining turn into y.
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    }
    return {wrap360(ex / kDeg), wrap360(ey / kDeg), wrap360(ez / kDeg)};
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
