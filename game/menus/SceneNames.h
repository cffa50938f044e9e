#pragma once
// The scene names and build indices the menus load. Two of the names are aliases that the
// catalogue maps onto the real scenes: the level-mode screen's way back and the stand-alone
// rider chooser were written against them, and the aliases keep both leading where they should.
#include <string_view>

namespace ts::scenes {

/// The splash, opened at launch.
inline constexpr int kSplashIndex = 0;
/// "MainMenu Scene" by build index, as the splash and SceneLoad load it.
inline constexpr int kMainMenuIndex = 1;

inline constexpr std::string_view kMainMenu = "MainMenu Scene";
inline constexpr std::string_view kLevelMode = "LevelMode";
inline constexpr std::string_view kChallangeMode = "ChallangeMode";
inline constexpr std::string_view kAdventureMode = "AdventureMode";

/// Alias of "MainMenu Scene": the way back of the level-mode selection screen.
inline constexpr std::string_view kMainMenuAlias = "MainMenu";
/// Alias of "LevelMode": where CharacterSelection.Confirm goes.
inline constexpr std::string_view kLevelModeAlias = "Level Mode";

}  // namespace ts::scenes
