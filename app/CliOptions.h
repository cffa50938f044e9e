#pragma once
// The trailspin command line: its options, read into one struct by a table of option handlers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ts {

struct CliOptions {
    /// A command line that cannot be used; the message says which option and why.
    class UsageError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    /// Reads argv (argv[0] is the program); throws UsageError.
    static CliOptions parse(int argc, const char* const* argv);
    /// One line per option with its value and meaning, for --help.
    static std::string optionHelp();

    bool headless = false;
    /// A scenario script to play; "-" reads it from standard input.
    std::optional<std::string> script;
    /// The script fails (exit code 1) at the first error line of the engine's log.
    bool failOnError = false;
    /// Where the preference file (prefs.sqlite) lives; the user's data folder when not given.
    std::optional<std::filesystem::path> dataDir;
    /// Start as a fresh install: an existing preference file is deleted first.
    bool fresh = false;
    /// Start scene by name, alias or build index; build index 0 when not given.
    std::optional<std::string> start;
    std::uint32_t seed = 0;
    /// Seconds of real time per frame of the virtual clock.
    double dt = 1.0 / 60.0;
    /// Bounds of --dt. Below a millisecond a frame moves the game by too little for anything to
    /// end within any number of frames a run can play (a ride, a countdown, a headless run).
    static constexpr double kMinDt = 0.001, kMaxDt = 1.0;
    /// Frames every asynchronous scene load is held for once built, its progress climbing to 0.9
    /// (pictures and tests of the loading screen); 0: loads go as they normally do.
    int loadFrames = 0;
    /// The content folder; the one the game ships with when not given.
    std::optional<std::filesystem::path> contentDir;
    /// Without a script: stop after this many frames (else at the game's quit).
    std::optional<long long> frames;
    /// Let the riding bot ride this, written "MODE:LEVEL" (checked when parsed).
    std::optional<std::string> autoplay;
    /// Play back the stored best ride of "MODE:LEVEL" (checked when parsed).
    std::optional<std::string> replay;
    /// Play back a ride file written by --export-replay.
    std::optional<std::filesystem::path> replayFile;
    /// Write the stored best ride of "MODE:LEVEL" to a file.
    std::optional<std::pair<std::string, std::filesystem::path>> exportReplay;
    /// Print the analytics outbox and exit.
    bool exportAnalytics = false;
    bool help = false;
    bool version = false;
    // The desktop window and pictures.
    /// A window rather than the full screen (the default of the desktop player).
    bool windowed = false;
    bool fullscreen = false;
    /// Width and height in pixels of the window and of --screenshot pictures.
    std::optional<std::pair<int, int>> size;
    /// No sound at all.
    bool mute = false;
    /// The window's log lines are printed as well as written to the log file.
    bool verbose = false;
    /// Write a PNG of the game after --frames N frames (drawn offscreen) and exit.
    std::optional<std::string> screenshot;
};

}  // namespace ts
