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

/// The colour moved `amount` (0..1) of the way to white, its alpha kept.
constexpr Color lightened(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace ts
