#pragma once
// Scene-file names of the ad network's banner anchors, so the ad components can configure one.
#include <array>

#include "engine/adnet/AdPosition.h"

namespace ts {

template <class E>
struct EnumNames;

template <>
struct EnumNames<AdPosition> {
    static constexpr std::array<const char*, 7> names{
        "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};

}  // namespace ts
