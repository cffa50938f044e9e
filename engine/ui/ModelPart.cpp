/*
 * Builds a rod between two points as a cylinder, turned from +y onto the segment's direction.
 */
#include "engine/ui/ModelPart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ts {

Quat rotationFromUp(Vec3 to) {
    const Vec3 up{0, 1, 0};
    const float c = std::clamp(up.dot(to), -1.f, 1.f);
    const Vec3 axis = up.cross(to);
    const float s = axis.length();
    // Along the y axis the cross product vanishes and gives no axis to turn about: up needs no
    // turn, down a half turn about x.
    if (s < 1e-6f) return c > 0 ? Quat{} : Quat::angleAxis(180, {1, 0, 0});
    return Quat::angleAxis(std::atan2(s, c) * 180.f / std::numbers::pi_v<float>, axis * (1.f / s));
}

ModelPart ModelPart::tube(Vec3 a, Vec3 b, float diameter, Color color) {
    const Vec3 d = b - a;
    ModelPart p;
    p.kind = Shape::Kind::cylinder;
    p.position = (a + b) * 0.5f;
    p.rotation = rotationFromUp(d.normalized());
    // The length goes on y, the axis that the rotation lays along the segment.
    p.size = {diameter, d.length(), diameter};
    p.color = color;
    return p;
}

}  // namespace ts
