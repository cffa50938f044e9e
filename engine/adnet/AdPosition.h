#pragma once
// Where a banner view is anchored on the screen.
#include <optional>

namespace ts {

/// Anchor of a banner; the numbers are the ones scene files and settings use.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

/// The position numbered `index` (0..6), or nullopt for any other number.
constexpr std::optional<AdPosition> adPositionFromIndex(int index) {
    if (index < 0 || index > 6) return std::nullopt;
    return static_cast<AdPosition>(index);
}

}  // namespace ts
