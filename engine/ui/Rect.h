#pragma once
// Axis-aligned rectangle on the UI canvas: lower-left corner and size, in pixels, y up.
#include "engine/core/Vec2.h"

namespace ts {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    /// True when `p` lies inside or on the border.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace ts
