#pragma once
// Colours as the content files write them: "#rgb", "#rrggbb" or "#rrggbbaa".
#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace ts {

/// The colour written as hex digits after a '#'; nullopt when the text is not one.
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace ts
