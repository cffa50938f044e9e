#pragma once
// Anchor of a banner on the screen, numbered as the ad network numbers its positions.
#include <array>

namespace ts {

template <class E>
struct EnumNames;

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

template <>
struct EnumNames<AdPosition> {
    static constexpr std::array<const char*, 7> names{
        "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};

}  // namespace ts
