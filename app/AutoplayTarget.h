#pragma once
// What the riding bot is asked to ride: a mode scene and a level of it, as the command line
// writes it ("LevelMode:3", or "ShellGameplay:2" for a level of the shell's own game), and the
// preference it is picked by.
#include <optional>
#include <string>
#include <string_view>

namespace ts {

class PreferenceStore;

struct AutoplayTarget {
    /// "LevelMode", "ChallangeMode", "AdventureMode" or "ShellGameplay".
    std::string mode;
    /// 0 to 6 (the shell: 0 to 4); adventure mode has one ride and ignores it.
    int level = 0;

    /// The shell's last level: its menu has five level buttons.
    static constexpr int kLastShellLevel = 4;

    /// Reads "MODE:LEVEL"; nothing, with `error` saying why, when it is not one.
    static std::optional<AutoplayTarget> parse(std::string_view text, std::string& error);
    /// Writes the level under the key the mode's controller reads it from ("modelevels",
    /// "chlevels", the shell's "SelectedLevel"), as the level lists do before loading the mode.
    void pickLevel(PreferenceStore& prefs) const;
    /// "LevelMode:3", or "AdventureMode".
    std::string name() const;
};

}  // namespace ts
