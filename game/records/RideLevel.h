#pragma once
// Which riding mode and level the running scene plays, found through the live session
// controller, and the controller's own way of starting the attempt again.
#include <optional>
#include <string>

namespace ts {

class Engine;

struct RideLevel {
    /// The shell's scene: a game of its own inside this one, not a mode of the mode table.
    static constexpr const char* kShellScene = "ShellGameplay";

    /// The mode's scene name ("LevelMode", "ChallangeMode", "AdventureMode", "ShellGameplay").
    std::string mode;
    /// The level played; 0 for the adventure's one ride.
    int level = 0;

    /// The mode and level of the running riding scene; nothing outside one.
    static std::optional<RideLevel> current(Engine& engine);
    /// Whether a physics step now is riding time: the shell's world moves on slowly behind its
    /// pause screen and before its countdown starts, which the ride time must not count.
    static bool riding(Engine& engine);
    /// Starts the attempt again at the start line through the running controller's restart
    /// operation; false outside a riding scene.
    static bool restart(Engine& engine);
};

}  // namespace ts
