#pragma once
// Insets of a stretched UI rectangle from its parent's edges, in canvas pixels.

namespace ts {

struct Margin {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const Margin&) const = default;
};

}  // namespace ts
