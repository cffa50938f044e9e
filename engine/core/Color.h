#pragma once
// RGBA colour with components in 0..1.

namespace ts {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace ts
