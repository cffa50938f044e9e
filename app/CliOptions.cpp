/*
 * Turns argv into one CliOptions value by looking each argument up in a static table, whose rows
 * hold an option's name, value form, help text and handler. parse() walks the arguments, hands
 * each value to its row's handler, and the handler checks it and writes it into the result. Rules
 * between options are tested after the last argument, so their order on the command line does not
 * matter. Bad input ends in a UsageError that leaves parse(), so a caller never sees a half-filled
 * result. optionHelp() prints the same table, which keeps the help in step with what is accepted.
 */
#include "app/CliOptions.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "app/AutoplayTarget.h"
#include "app/HelpText.h"
#include "app/Screenshot.h"
#include "engine/core/Engine.h"

namespace ts {
namespace {

using UsageError = CliOptions::UsageError;

// One row of the table. An empty `value` does double duty: it makes parse() refuse a value for the
// option, and it leaves the value form out of the help.
struct Option {
    std::string_view name;
    /// Empty for a switch; otherwise how the value reads in --help.
    std::string_view value;
    std::string_view help;
    // Gets an empty view for a switch. The view points into argv, so a handler copies what it
    // keeps; it throws UsageError for a value it cannot use.
    std::function<void(CliOptions&, std::string_view)> apply;
    /// Takes one more value, the next argument, given to `applySecond`.
    std::function<void(CliOptions&, std::string_view)> applySecond = {};
};

// Uses AutoplayTarget::parse only as a check and keeps the text itself, so whoever plays the level
// parses it again. The option name is put before the reason to make the message complete.
std::string levelOf(std::string_view option, std::string_view v) {
    std::string why;
    if (!AutoplayTarget::parse(v, why)) throw UsageError(std::string(option) + " " + why);
    return std::string(v);
}

// Both bounds are inclusive. The text must be the number and nothing else: from_chars skips no
// leading blanks and takes no plus sign, so " 5" and "+5" are refused.
long long wholeNumber(std::string_view option, std::string_view text, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end test catches trailing text: "12x" yields v = 12 but stops at the x. The ec test is
    // needed for numbers too big for long long, which leave v at 0 and would otherwise pass as a
    // valid 0.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        throw UsageError(fmt::format("{} expects a whole number from {} to {}, not \"{}\"", option,
                                     lo, hi, text));
    return v;
}

// Stops both "--data-dir=" and a separate empty argument. The result is the same view, not a copy.
std::string_view nonEmpty(std::string_view option, std::string_view text) {
    if (text.empty()) throw UsageError(fmt::format("{} expects a value", option));
    return text;
}

// One row per option, in the order --help lists them.
const std::array<Option, 24>& options() {
    // Built on the first call and kept for the rest of the program, so parse() may hold a pointer
    // to a row. The array size must equal the number of rows: too many rows do not compile, while
    // too few leave blank rows that would match an empty argument and show up in the help.
    static const std::array<Option, 24> table{{
        {"--headless", "", "run without a window",
         [](CliOptions& o, std::string_view) { o.headless = true; }},
        {"--script", "FILE|-",
         "play a scenario script (\"-\": from standard input); in the window unless --headless",
         [](CliOptions& o, std::string_view v) {
             o.script = std::string(nonEmpty("--script", v));
         }},
        {"--fail-on-error", "",
         "with --script: fail the script (exit code 1) at the first error the log reports, such "
         "as a routine that threw or a scene that could not be loaded",
         [](CliOptions& o, std::string_view) { o.failOnError = true; }},
        {"--data-dir", "DIR",
         "folder of the preference file prefs.sqlite (default $XDG_DATA_HOME/trailspin, else "
         "~/.local/share/trailspin)",
         [](CliOptions& o, std::string_view v) {
             o.dataDir = std::string(nonEmpty("--data-dir", v));
         }},
        {"--fresh", "",
         "start as a fresh install: delete the preference and record files of the data folder "
         "first",
         [](CliOptions& o, std::string_view) { o.fresh = true; }},
        {"--start", "SCENE", "start scene by name, alias or build index (default: build index 0)",
         [](CliOptions& o, std::string_view v) { o.start = std::string(nonEmpty("--start", v)); }},
        {"--seed", "N", "seed of the game's random numbers (default 0)",
         [](CliOptions& o, std::string_view v) {
             // The upper bound is the largest 32-bit unsigned value, so the cast cannot change the
             // number.
             o.seed = static_cast<std::uint32_t>(wholeNumber("--seed", v, 0, 4294967295LL));
         }},
        {"--dt", "S", "seconds of real time per frame of the virtual clock (default 1/60)",
         [](CliOptions& o, std::string_view v) {
             double d = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
             // from_chars reads "nan" and "inf" without an error, and a NaN compares false with
             // both bounds, so isfinite has to refuse it. A fraction such as "1/60" is refused
             // too: reading stops at the slash with d = 1, before the end of the text.
             if (v.empty() || ec != std::errc() || end != v.data() + v.size() ||
                 !std::isfinite(d) || d < CliOptions::kMinDt || d > CliOptions::kMaxDt)
                 throw UsageError(
                     fmt::format("--dt expects seconds per frame, from {} to {}, not \"{}\"",
                                 CliOptions::kMinDt, CliOptions::kMaxDt, v));
             o.dt = d;
         }},
        {"--load-frames", "N",
         "hold every scene loaded behind a loading screen for N frames once it is built, its "
         "progress climbing evenly to 90%, so that the loading screen can be seen and pictured "
         "(default 0: loads go as usual)",
         [](CliOptions& o, std::string_view v) {
             o.loadFrames =
                 static_cast<int>(wholeNumber("--load-frames", v, 0, Engine::kMostHeldFrames));
         }},
        {"--content", "DIR", "content folder to play (default: the one the game ships with)",
         [](CliOptions& o, std::string_view v) {
             o.contentDir = std::string(nonEmpty("--content", v));
         }},
        {"--frames", "N",
         "without --script: stop after N frames (default: when the game quits); with --screenshot: "
         "the frames before the picture (default 1)",
         [](CliOptions& o, std::string_view v) {
             // Zero counts as given: the optional then holds 0, and the checks in parse() ask
             // whether it holds a value, not whether that value is nonzero.
             o.frames = wholeNumber("--frames", v, 0, 1'000'000'000'000LL);
         }},
        {"--windowed", "", "play in a window (the default; F11 switches to full screen and back)",
         [](CliOptions& o, std::string_view) { o.windowed = true; }},
        {"--fullscreen", "", "play on the full screen",
         [](CliOptions& o, std::string_view) { o.fullscreen = true; }},
        {"--size", "WxH",
         "size of the window and of --screenshot pictures in pixels (default 1280x720)",
         [](CliOptions& o, std::string_view v) {
             // A failed parse leaves `size` empty, which is what the next line tests.
             o.size = Screenshot::parseSize(v);
             if (!o.size)
                 throw UsageError(
                     fmt::format("--size expects WIDTHxHEIGHT, 1 to {} pixels each, not \"{}\"",
                                 Screenshot::kMaxEdge, v));
         }},
        {"--mute", "", "play without sound",
         [](CliOptions& o, std::string_view) { o.mute = true; }},
        {"--verbose", "",
         "in the window: print the log lines too (they always go to trailspin.log "
         "in the data directory)",
         [](CliOptions& o, std::string_view) { o.verbose = true; }},
        {"--screenshot", "FILE.png",
         "run headless for --frames N frames, write a PNG of the game as the window would show it "
         "(drawn offscreen, no display needed) and exit",
         [](CliOptions& o, std::string_view v) {
             o.screenshot = std::string(nonEmpty("--screenshot", v));
         }},
        {"--autoplay", "MODE:LEVEL",
         "the riding bot rides LEVEL (0-6) of MODE (LevelMode, ChallangeMode, AdventureMode; "
         "ShellGameplay for the shell's levels 0-4) and prints one line starting with completed "
         "or failed, with the ride time and the medal; exit 0 when completed, 1 when failed",
         [](CliOptions& o, std::string_view v) {
             std::string why;
             if (!AutoplayTarget::parse(v, why)) throw UsageError("--autoplay " + why);
             o.autoplay = std::string(v);
         }},
        {"--replay", "MODE:LEVEL",
         "play back the stored best ride of LEVEL of MODE, as --autoplay names it (in the window, "
         "or with --headless print its time); exit 0 when it reaches the finish in its recorded "
         "time",
         [](CliOptions& o, std::string_view v) { o.replay = levelOf("--replay", v); }},
        {"--replay-file", "FILE",
         "play back a ride written by --export-replay (another format version or a damaged file "
         "is refused, exit 2)",
         [](CliOptions& o, std::string_view v) {
             o.replayFile = std::string(nonEmpty("--replay-file", v));
         }},
        {"--export-replay", "MODE:LEVEL FILE",
         "write the stored best ride of LEVEL of MODE to FILE (docs/replay-format.md) and exit",
         [](CliOptions& o, std::string_view v) {
             // Stores the level with an empty path as placeholder; the second handler fills the
             // path in.
             o.exportReplay = std::pair{levelOf("--export-replay", v), std::filesystem::path()};
         },
         [](CliOptions& o, std::string_view v) {
             // Dereferences the optional unchecked, which holds because parse() calls this handler
             // right after the first one has set it.
             o.exportReplay->second = std::string(nonEmpty("--export-replay", v));
         }},
        {"--export-analytics", "",
         "print the analytics outbox of the data directory as JSON lines and exit",
         [](CliOptions& o, std::string_view) { o.exportAnalytics = true; }},
        {"--help", "", "show this help and exit",
         [](CliOptions& o, std::string_view) { o.help = true; }},
        {"--version", "", "show the version and exit",
         [](CliOptions& o, std::string_view) { o.version = true; }},
    }};
    return table;
}

}  // namespace

// Starts from the defaults and reads left to right, so a repeated option overwrites its earlier
// value. With no arguments the defaults come back unchanged. --help and --version only set flags
// here: the rest of the line is still read and checked.
CliOptions CliOptions::parse(int argc, const char* const* argv) {
    CliOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg, value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so "--script=a=b" gives the name "--script" and
        // the value "a=b". Arguments without the double dash are never split.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const Option* option = nullptr;
        for (const Option& candidate : options())
            if (candidate.name == name) option = &candidate;
        if (!option) {
            // A lone "-" is reported as a stray argument, not as an unknown option. For the latter
            // the message shows the name without its value: "--foo=1" reads "unknown option
            // --foo".
            if (!arg.starts_with("-") || arg == "-")
                throw UsageError(fmt::format("unexpected argument \"{}\"", arg));
            throw UsageError(fmt::format("unknown option {}", name));
        }
        // inlineValue is kept apart from the value's text so that "--mute=" is refused although
        // its value is empty.
        if (option->value.empty()) {
            if (inlineValue) throw UsageError(fmt::format("{} takes no value", name));
        } else if (!inlineValue) {
            // The next argument is taken as it stands, even with a leading dash; this is how
            // "--script -" gets through. Advancing i keeps the loop from reading the value as an
            // option of its own.
            if (i + 1 >= argc)
                throw UsageError(fmt::format("{} expects a value ({})", name, option->value));
            value = argv[++i];
        }
        option->apply(o, value);
        // The second value is the next argument even if the first came after an equals sign, so
        // "--export-replay=LevelMode:3 ride.dat" works.
        if (option->applySecond) {
            if (i + 1 >= argc) throw UsageError(fmt::format("{} expects {}", name, option->value));
            option->applySecond(o, argv[++i]);
        }
    }
    if (o.frames && o.script)
        throw UsageError("--frames bounds a run without a script; a script ends by itself");
    if (o.autoplay && o.script) throw UsageError("--autoplay and --script cannot be used together");
    if (o.failOnError && !o.script) throw UsageError("--fail-on-error applies to a --script run");
    if (o.autoplay && o.start)
        throw UsageError("--autoplay starts at its mode's scene; drop --start");
    // Each has_value() adds 0 or 1, so one sum covers every pairing: --replay with --export-replay
    // gives 2 and is refused, while a single one gives 1 and goes on to the next check.
    const int replays =
        o.replay.has_value() + o.replayFile.has_value() + o.exportReplay.has_value();
    if (replays > 1)
        throw UsageError("--replay, --replay-file and --export-replay exclude each other");
    if (replays && (o.autoplay || o.script || o.start || o.screenshot))
        throw UsageError(
            "a replay starts at its level and plays by itself; drop --autoplay, --script, --start "
            "and --screenshot");
    if (o.windowed && o.fullscreen)
        throw UsageError("--windowed and --fullscreen exclude each other");
    if (o.screenshot && o.script)
        throw UsageError(
            "--screenshot takes its picture after --frames N; in a script, use the "
            "screenshot command");
    return o;
}

// Follows the table's row order. The left column is the name plus the value form, as in "--size
// WxH", or the name alone for a switch.
std::string CliOptions::optionHelp() {
    std::string out;
    for (const Option& o : options()) {
        std::string left =
            std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
        out += helpRow(left, 16, o.help);
    }
    return out;
}

}  // namespace ts
