#pragma once
// The medals a completed ride can win, from none to gold; stored as their number.
#include <optional>
#include <string_view>

namespace ts {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

/// "none", "bronze", "silver" or "gold".
constexpr std::string_view medalName(Medal m) {
    switch (m) {
        case Medal::Bronze:
            return "bronze";
        case Medal::Silver:
            return "silver";
        case Medal::Gold:
            return "gold";
        case Medal::None:
            break;
    }
    return "none";
}

/// The medal of a name medalName gives; nothing for another word.
constexpr std::optional<Medal> medalNamed(std::string_view name) {
    for (Medal m : {Medal::None, Medal::Bronze, Medal::Silver, Medal::Gold})
        if (medalName(m) == name) return m;
    return std::nullopt;
}

}  // namespace ts
