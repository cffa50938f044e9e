/*
 * Reads a MODE:LEVEL word, stores its level as a preference and names it again for messages. The
 * modes come from the session table plus the shell scene, which is treated apart because it has
 * its own level range and key.
 */
#include "app/AutoplayTarget.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/prefs/PreferenceStore.h"
#include "game/records/RideLevel.h"
#include "game/save/PrefKeys.h"
#include "game/session/RidingMode.h"

namespace ts {
namespace {
constexpr int kLastLevel = session::kLastLadderLevel;

bool isShell(std::string_view mode) {
    return mode == RideLevel::kShellScene;
}

// "LevelMode, ChallangeMode, AdventureMode or ShellGameplay".
std::string modeChoices() {
    std::vector<std::string_view> names = session::modeNames();
    names.emplace_back(RideLevel::kShellScene);
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Puts "or" before the last name and commas before the others, as in "A, B or C".
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}
}  // namespace

std::optional<AutoplayTarget> AutoplayTarget::parse(std::string_view text, std::string& error) {
    const auto colon = text.find(':');
    const std::string_view mode = text.substr(0, colon);
    // Without a colon, substr takes the whole text as the mode, so "LevelMode" alone is a known
    // mode and needs the npos test to be refused. That test also keeps colon + 1 below from
    // wrapping round to 0.
    if ((!session::modeNamed(mode) && !isShell(mode)) || colon == std::string_view::npos) {
        error =
            fmt::format("expects MODE:LEVEL with MODE {} and LEVEL 0 to {} ({} for {}), not \"{}\"",
                        modeChoices(), kLastLevel, AutoplayTarget::kLastShellLevel,
                        RideLevel::kShellScene, text);
        return std::nullopt;
    }
    const int last = isShell(mode) ? AutoplayTarget::kLastShellLevel : kLastLevel;
    const std::string_view digits = text.substr(colon + 1);
    int level = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // from_chars stops at the first character it cannot use: "3x" gives 3 with end before the x
    // and is refused. "-1" parses and falls to the range test.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || level < 0 ||
        level > last) {
        error = fmt::format("expects a LEVEL from 0 to {} after \"{}:\", not \"{}\"", last, mode,
                            digits);
        return std::nullopt;
    }
    return AutoplayTarget{std::string(mode), level};
}

void AutoplayTarget::pickLevel(PreferenceStore& prefs) const {
    if (isShell(mode)) prefs.setInt(keys::SelectedLevel, level);
    if (const auto id = session::modeNamed(mode))
        if (const auto key = session::levelKey(*id)) prefs.setInt(*key, level);
}

std::string AutoplayTarget::name() const {
    const auto id = session::modeNamed(mode);
    // The shell is not looked for in the table by key: no id counts as levelled.
    const bool levelled = !id || session::levelKey(*id);
    return levelled ? fmt::format("{}:{}", mode, level) : mode;
}

}  // namespace ts
