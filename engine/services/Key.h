#pragma once
// The keys the game reads, their lower-case names as scripts write them and their keycaps.
#include <cstddef>
#include <optional>
#include <string_view>

namespace ts {

/// A keyboard key (on a phone, Escape is the back key).
enum class Key { Escape, Space, Up, Down, Left, Right, W, A, S, D, P, F11, Enter, R };

/// Number of Key values.
inline constexpr std::size_t kKeyCount = 14;

/// The key named `name` ("escape", "space", "up", ..., "f11", "enter"; any letter case).
std::optional<Key> keyFromName(std::string_view name);
/// The lower-case name of `key`.
std::string_view keyName(Key key);
/// `key` as its keycap reads ("A", "Left", "Enter"), for showing to the player.
std::string_view keyCapName(Key key);

}  // namespace ts
