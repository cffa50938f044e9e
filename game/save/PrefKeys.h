#pragma once
// Every preference key the game reads or writes, in one place: a key string appears nowhere else.
#include <string>
#include <string_view>

namespace ts::keys {

// Coins and gems.
inline constexpr std::string_view NumberOfCoins = "NumberOfCoins";
inline constexpr std::string_view Gems = "Gems";

// Level mode: the level played, the next-level counter, the furthest opened level.
inline constexpr std::string_view modelevels = "modelevels";
inline constexpr std::string_view levels = "levels";
inline constexpr std::string_view SavedLevel = "SavedLevel";

// Challenge mode, the same three roles.
inline constexpr std::string_view chlevels = "chlevels";
inline constexpr std::string_view chlLevels = "chlLevels";
inline constexpr std::string_view SavedQuest = "SavedQuest";

/// The mode scene the last next-level button loaded.
inline constexpr std::string_view Scene = "Scene";

// Rider and bicycle. Bought flags use each item's display name as the key.
inline constexpr std::string_view SelectedCharacters = "SelectedCharacters";
inline constexpr std::string_view SelectedVehicle = "SelectedVehicle";
inline constexpr std::string_view CharacterSelected = "CharacterSelected";
inline constexpr std::string_view Powerimage = "Powerimage";

// Settings, services and rewards.
inline constexpr std::string_view Volume = "Volume";
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view Banner = "Banner";
inline constexpr std::string_view CurrentRewardIndex = "CurrentRewardIndex";
inline constexpr std::string_view RewardsCompletionDateTime = "RewardsCompletionDateTime";
inline constexpr std::string_view Score = "Score";
/// How rides are viewed: 0 (the default) from behind, 1 from the side.
inline constexpr std::string_view RideCamera = "RideCamera";
/// Whether the riding coach shows its tips: 1 (the default) on, 0 off.
inline constexpr std::string_view CoachTips = "CoachTips";
/// How often each skill the coach teaches has been shown: four bits a skill (CoachProgress).
inline constexpr std::string_view CoachLearned = "CoachLearned";

// The template shell's own keys.
inline constexpr std::string_view TotalCoinsEarned = "TotalCoinsEarned";
inline constexpr std::string_view FirstTimeComing_1 = "FirstTimeComing_1";
inline constexpr std::string_view UnlockedPlayerPrefix = "UnlockedPlayer";
inline constexpr std::string_view currentSelectedPlayer = "currentSelectedPlayer";
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view TotalLevelsUnlocked = "TotalLevelsUnlocked";
inline constexpr std::string_view ComingFromGP = "ComingFromGP";
inline constexpr std::string_view Vol = "Vol";
inline constexpr std::string_view SFXVol = "SFXVol";

/// The shell's unlocked flag of item `index`: "UnlockedPlayer" followed by the index in decimal.
inline std::string UnlockedPlayer(int index) {
    return std::string(UnlockedPlayerPrefix) + std::to_string(index);
}

}  // namespace ts::keys
