#pragma once
// The player's own choices that a settings panel offers beside sound and music: how a ride is
// viewed, whether the best ride races alongside as a ghost, and whether the coach gives tips. Each
// lives under a key of its own; the first option of each is what a fresh install rides with.
#include <span>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace ts {

class PreferenceStore;

enum class PlayerSetting { Camera, Ghosts, Tips };

template <>
struct EnumNames<PlayerSetting> {
    static constexpr std::array<std::string_view, 3> names = {"Camera", "Ghosts", "Tips"};
};

/// One option of a setting: what the panel calls it and the value stored for it.
struct SettingOption {
    std::string_view name;
    int value;
};

/// Caption shown before the option ("Camera").
std::string_view settingCaption(PlayerSetting s);
/// The preference key the setting is stored under.
std::string_view settingKey(PlayerSetting s);
/// The setting's options, the default first.
std::span<const SettingOption> settingOptions(PlayerSetting s);
/// Index into settingOptions of the option stored now; a missing key or a value no option has
/// reads as the default.
std::size_t chosenOption(const PreferenceStore& prefs, PlayerSetting s);

/// The camera setting's options, by index.
inline constexpr std::size_t kBehindCamera = 0, kSideCamera = 1;
/// The tips setting's options, by index.
inline constexpr std::size_t kTipsOn = 0, kTipsOff = 1;

}  // namespace ts
