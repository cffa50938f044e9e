/*
 * Converts keys to names and back through two tables indexed by the enum's numeric value, so both
 * must list the keys in enum order.
 */
#include "engine/services/Key.h"

#include <array>

namespace ts {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames{
    "escape", "space", "up", "down", "left", "right", "w", "a", "s", "d", "p", "f11", "enter", "r"};
constexpr std::array<std::string_view, kKeyCount> kCaps{
    "Escape", "Space", "Up", "Down", "Left", "Right", "W", "A", "S", "D", "P", "F11", "Enter", "R"};
// Ties kKeyCount to R being the last key. A table with too few entries still compiles, leaving
// empty names at its end.
static_assert(static_cast<std::size_t>(Key::R) + 1 == kKeyCount);

// Folds only `text`, and only ASCII letters, so `lower` must already be lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (equalsIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return kNames.at(static_cast<std::size_t>(key));
}

std::string_view keyCapName(Key key) {
    return kCaps.at(static_cast<std::size_t>(key));
}

}  // namespace ts
