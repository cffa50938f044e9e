#pragma once
// Plain 3D vector in world units (metres); y is up, z is forward.
#include <cmath>

namespace ts {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    /// Dot product.
    constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    /// Cross product (right-handed).
    constexpr Vec3 cross(Vec3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    /// Euclidean length.
    float length() const { return std::sqrt(dot(*this)); }
    /// Unit vector in the same direction; zero stays zero.
    Vec3 normalized() const {
        float l = length();
        return l > 0 ? *this * (1.f / l) : Vec3{};
    }
};

}  // namespace ts
