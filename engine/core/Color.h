#pragma once
// RGBA colour with components in 0..1.

namespace ts {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

/// The colour darkened (k < 1) or lightened by a factor, its alpha kept.
constexpr Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace ts
