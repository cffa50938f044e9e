#pragma once
// Unit quaternion rotation, with Euler angles in degrees in the game's convention:
// applied as z (about forward), then x (about right), then y (about up); read back in [0, 360).
#include "engine/core/Vec3.h"

namespace ts {

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    /// Rotation of `degrees` about the unit `axis`.
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Rotation from Euler angles in degrees (z first, then x, then y).
    static Quat fromEuler(Vec3 degrees);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 euler() const;

    Quat operator*(const Quat& o) const;
    /// Rotates a vector.
    Vec3 rotate(Vec3 v) const;
    /// Inverse of a unit quaternion.
    Quat conjugate() const { return {w, -x, -y, -z}; }
    /// Same quaternion scaled to unit length.
    Quat normalized() const;
    bool operator==(const Quat&) const = default;
};

}  // namespace ts
