#pragma once
// The desktop player: a window (1280x720 unless asked otherwise, resizable, F11 for full
// screen) drawing the running game through the Renderer each frame, on the wall clock; mouse,
// touch and keyboard input (keys remappable in keys.json of the data folder); synthesized
// sound. The window itself, and what its events do, is a DesktopWindow. The log goes to
// trailspin.log in the data folder (LogFile), and to standard output as well with `verbose`.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/DesktopWindow.h"
#include "app/ExitCode.h"

namespace ts {

class DesktopFrontEnd {
  public:
    /// No window can be opened (no display, no video driver); nothing has started yet.
    using NoDisplay = DesktopWindow::NoDisplay;
    struct Settings {
        /// Folder of the preference file and keys.json.
        std::filesystem::path dataDir;
        std::filesystem::path contentDir;
        /// Start scene by name, alias or build index.
        std::string start = "0";
        std::uint32_t seed = 0;
        /// Frames an asynchronous scene load is held for once built (see Engine::Options).
        int loadFrames = 0;
        /// Window size in pixels.
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        /// No sound device is opened at all.
        bool mute = false;
        /// Log lines go to standard output as well as to the data folder's log file.
        bool verbose = false;
        /// Stop after this many frames (else when the game quits or the window closes).
        std::optional<long long> frames;
        /// Runs on the engine before the start scene loads.
        std::function<void(Engine&)> prepare;
    };

    explicit DesktopFrontEnd(Settings settings);

    /// Opens the window and plays; ends Done at the game's quit, the window's close or the end of
    /// `frames`, SaveFailed when a save keeps failing in play (after telling the player). Throws
    /// NoDisplay when no window can be opened, and ContentError, PreferenceStoreError or
    /// SceneLoadError when the game cannot start.
    ExitCode run();
    /// What the player is told when a save keeps failing in play and the game stops.
    static std::string savingGaveUpMessage(std::string_view reason);

  private:
    Settings settings_;
};

}  // namespace ts
