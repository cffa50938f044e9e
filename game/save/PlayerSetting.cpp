/*
 * Answers every question about a player setting from one table, kSettings, so caption, key and
 * options stay together. chosenOption turns the stored number into an index by searching the
 * setting's options.
 */
#include "game/save/PlayerSetting.h"

#include <array>

#include "engine/prefs/PreferenceStore.h"
#include "game/records/RideRecorder.h"
#include "game/save/PrefKeys.h"

namespace ts {
namespace {

struct Setting {
    std::string_view caption;
    std::string_view key;
    std::array<SettingOption, 2> options;
};

// Ghosts are stored the way the recorder reads them: 0 is off, anything else on.
constexpr std::array<Setting, 3> kSettings = {{
    {"Camera", keys::RideCamera, {{{"behind", 0}, {"side", 1}}}},
    {"Ghosts", RideRecorder::kGhostsKey, {{{"on", 1}, {"off", 0}}}},
    {"Tips", keys::CoachTips, {{{"on", 1}, {"off", 0}}}},
}};

const Setting& settingOf(PlayerSetting s) {
    // The enum value is the row number, so the rows must keep PlayerSetting's order; at() throws
    // for a value past the table.
    return kSettings.at(static_cast<std::size_t>(s));
}

}  // namespace

std::string_view settingCaption(PlayerSetting s) {
    return settingOf(s).caption;
}

std::string_view settingKey(PlayerSetting s) {
    return settingOf(s).key;
}

std::span<const SettingOption> settingOptions(PlayerSetting s) {
    return settingOf(s).options;
}

std::size_t chosenOption(const PreferenceStore& prefs, PlayerSetting s) {
    const auto options = settingOptions(s);
    const int stored = prefs.getInt(settingKey(s), options.front().value);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].value == stored) return i;
    // A stored value that matches no option reads as the first: 5 under Ghosts gives "on", in line
    // with how the recorder reads it.
    return 0;
}

}  // namespace ts
