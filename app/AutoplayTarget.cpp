#include "app/AutoplayTarget.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/prefs/PreferenceStore.h"

namespace ts {
namespace {
constexpr std::string_view kModes[] = {"LevelMode", "ChallangeMode", "AdventureMode"};
constexpr int kLastLevel = 6;
}  // namespace

std::optional<AutoplayTarget> AutoplayTarget::parse(std::string_view text, std::string& error) {
    const auto colon = text.find(':');
    const std::string_view mode = text.substr(0, colon);
    bool known = false;
    for (auto m : kModes) known = known || m == mode;
    if (!known || colon == std::string_view::npos) {
        error = fmt::format(
            "expects MODE:LEVEL with MODE LevelMode, ChallangeMode or AdventureMode and LEVEL 0 to "
            "{}, not \"{}\"",
            kLastLevel, text);
        return std::nullopt;
    }
    const std::string_view digits = text.substr(colon + 1);
    int level = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || level < 0 ||
        level > kLastLevel) {
        error = fmt::format("expects a LEVEL from 0 to {} after \"{}:\", not \"{}\"", kLastLevel,
                            mode, digits);
        return std::nullopt;
    }
    return AutoplayTarget{std::string(mode), level};
}

void AutoplayTarget::pickLevel(PreferenceStore& prefs) const {
    if (mode == "LevelMode")
        prefs.setInt("modelevels", level);
    else if (mode == "ChallangeMode")
        prefs.setInt("chlevels", level);
}

std::string AutoplayTarget::name() const {
    return mode == "AdventureMode" ? mode : fmt::format("{}:{}", mode, level);
}

}  // namespace ts
