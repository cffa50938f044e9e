/*
 * Turns a command line into one run and its exit code. runCli wraps runGuarded, so that a standard
 * exception escaping it becomes a message and ExitCode::Error. runGuarded parses the options,
 * reads a script if one is given, locks the data folder, fills in the launcher settings and takes
 * the first branch that fits: bot ride, replay export, replay, screenshot, desktop, plain headless
 * run or script. Help, version and the analytics export return before the lock is taken. Where no
 * display is found, the run goes on headless.
 */
#include "app/Cli.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <tuple>

#include "app/AutoplayRun.h"
#include "app/AutoplayTarget.h"
#include "app/CliOptions.h"
#include "app/DesktopCommands.h"
#include "app/DesktopFrontEnd.h"
#include "app/DesktopWindow.h"
#include "app/HeadlessLauncher.h"
#include "app/ReplayRun.h"
#include "app/RunSetup.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/Screenshot.h"
#include "app/ScreenshotCommand.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"
#include "game/records/RideFile.h"

namespace ts {
namespace {

// A bot ride that shows neither panel within this many seconds of frames has not ended.
constexpr double kAutoplaySeconds = 20 * 60;

std::string helpText() {
    // This runner never runs a script; it is there so that commandHelp can list what is registered
    // with it. That is why it gets an empty launch function, and the commands added here an empty
    // asset source and no window.
    ScenarioRunner commands({}, std::cout, std::cerr);
    addScreenshotCommand(commands, {});
    addDesktopCommands(commands, nullptr);
    return fmt::format(
        "Usage: trailspin [--windowed|--fullscreen] [--size WxH] [--mute] [--data-dir DIR] "
        "[--fresh]\n"
        "                 [--start SCENE] [--seed N] [--content DIR] [--frames N]\n"
        "       trailspin --screenshot FILE.png [--frames N] [--size WxH] [--start SCENE] ...\n"
        "       trailspin --headless [--script FILE|-] [--data-dir DIR] [--fresh] [--start SCENE]\n"
        "                 [--seed N] [--dt S] [--content DIR] [--frames N]\n"
        "       trailspin --script FILE|- [--size WxH] [--mute] [--data-dir DIR] [--fresh] ...\n"
        "\n"
        "Without --headless it plays in a window on the wall clock: mouse or touch on the "
        "buttons,\n"
        "arrows or WASD to ride, Space for the direction, Escape as the back key, P to pause and\n"
        "resume, F11 for the full screen; the keys can be changed in keys.json of the data "
        "folder.\n"
        "Its log goes to trailspin.log in the data folder (--verbose prints it too). When no\n"
        "window can be opened it says so and runs headless.\n"
        "\n"
        "--script without --headless plays the script in the window, on the virtual clock as\n"
        "headless does (one frame at a time, each drawn in the window): click then presses the\n"
        "target with real mouse events at the centre of its rectangle, through the window's own\n"
        "pointer handling, and quit closes the window.\n"
        "\n"
        "Plays Trailspin without a window on a virtual clock (every run is deterministic), "
        "printing\n"
        "every log line to standard output. Without a script it runs until the game quits (or for\n"
        "--frames N frames).\n"
        "\n"
        "Options (also --option=value):\n"
        "{}"
        "\n"
        "Exit codes: 0 the run or script ended; 1 an expectation failed or a scripted step could "
        "not\n"
        "be carried out (\"FAILED line N: <command>: expected ..., found ...\" on standard "
        "output);\n"
        "2 a usage error, or content, preferences or a scene could not be loaded (on standard "
        "error);\n"
        "3 the game stopped because a save could not be written (on standard error).\n"
        "\n"
        "Scenario scripts: one command per line; words are separated by blanks; a word in double\n"
        "quotes may hold blanks (\\\" and \\\\ are its escapes); a word starting with # starts a "
        "comment.\n"
        "Every command is checked before the first one runs. call, click and key act inside a\n"
        "frame that the command runs (a freshly loaded scene gets its first frame before); set,\n"
        "touch, enter and the device settings take effect at once or at the next physics step.\n"
        "\n"
        "Targets name things by the game's own type and field names:\n"
        "  /Path/To/Object          an object by path from the scene root (kept objects too)\n"
        "  TYPE                     the one component of that type in the scene, active or not\n"
        "  TYPE#k                   the k-th (from 0) in scene order: depth first, in file order\n"
        "  TYPE.field  X[i]  X.member   a field, an array entry, a record member\n"
        "  X.TYPE  X.field          after an object: its component of that type, or its field\n"
        "A field holding an object or component reference stands for that object; an object or\n"
        "component carrying a Label stands for the label's text where a value is compared.\n"
        "\n"
        "Commands:\n"
        "{}",
        CliOptions::optionHelp(), commands.commandHelp());
}

// A variable that is set but empty counts as not set. With XDG_DATA_HOME the folder is trailspin
// right below it, with HOME it is .local/share/trailspin. The UsageError is caught in runGuarded,
// which adds the pointer to --help.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "trailspin";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "trailspin";
    throw CliOptions::UsageError("neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
}

// A parsed script with the folder that is passed to the runner beside it: the script file's own,
// or the current one for standard input.
struct LoadedScript {
    ScenarioScript script;
    std::filesystem::path dir;
};

LoadedScript loadScript(const std::string& name) {
    if (name == "-") {
        std::string text{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
        try {
            return {ScenarioScript::parse(text), std::filesystem::current_path()};
        } catch (const ScenarioScript::ParseError& e) {
            // Keeps the line number and puts the source in front, since there is no file name to
            // show.
            throw ScenarioScript::ParseError(e.line(), std::string("standard input: ") + e.what());
        }
    }
    // Made absolute first, because a bare name such as a.txt has an empty parent path.
    std::filesystem::path file = std::filesystem::absolute(name);
    // A folder opens as a stream that reads as empty, which would pass for a script of no
    // commands and end the run with success having done nothing.
    std::error_code ec;
    // The overload with an error code does not throw; if the path cannot be examined the answer is
    // false, and reporting the trouble is left to load.
    if (std::filesystem::is_directory(file, ec))
        throw ScenarioScript::ParseError(0, fmt::format("{}: is a folder, not a script", name));
    return {ScenarioScript::load(file), file.parent_path()};
}

// The headless run with neither script nor bot. A launch that throws ends as Error before any
// frame; afterwards the result is whatever runSavingFrames returns.
ExitCode runWithoutScript(HeadlessLauncher& launcher, const CliOptions& options) {
    std::unique_ptr<Engine> engine;
    try {
        engine = launcher.launch();
    } catch (const std::exception& e) {
        std::cerr << "trailspin: " << e.what() << std::endl;
        return ExitCode::Error;
    }
    return runSavingFrames(std::cerr, [&] {
        for (long long n = 0;
             !engine->app().quitRequested() && (!options.frames || n < *options.frames); ++n)
            engine->runFrame();
        return ExitCode::Done;
    });
}

// Null stands for content that could not be loaded, with the reason already printed. Only
// ContentError is handled; anything else passes on to the caller.
std::shared_ptr<const Content> loadAssets(const std::filesystem::path& dir) {
    try {
        return Content::load(dir);
    } catch (const ContentError& e) {
        std::cerr << "trailspin: " << e.what() << std::endl;
        return nullptr;
    }
}

// Window matters come from the options, but the start scene and folders come from the launcher
// settings, because a replay puts its own mode into start there. Exceptions are left to the
// caller, which tells a missing display from other failures.
ExitCode runDesktop(const CliOptions& options, const HeadlessLauncher::Settings& launch,
                    std::function<void(Engine&)> prepare = {}) {
    DesktopFrontEnd::Settings s;
    s.prepare = std::move(prepare);
    s.dataDir = launch.dataDir;
    s.contentDir = launch.contentDir;
    s.start = launch.start;
    s.seed = launch.seed;
    s.loadFrames = launch.loadFrames;
    // Without --size the width and height keep the defaults of the front end's settings.
    if (options.size) std::tie(s.width, s.height) = *options.size;
    s.fullscreen = options.fullscreen;
    s.mute = options.mute;
    s.verbose = options.verbose;
    s.frames = options.frames;
    return DesktopFrontEnd(s).run();
}

// Runs the frames first and draws one picture of the engine as it then stands. A failure to launch
// or load gives Error, a picture that cannot be saved gives Failed.
ExitCode runScreenshot(HeadlessLauncher& launcher, const CliOptions& options,
                       const std::filesystem::path& contentDir) {
    std::unique_ptr<Engine> engine;
    std::shared_ptr<const Content> content;
    try {
        engine = launcher.launch();
        // Loaded here as well, because drawing needs the asset catalogue and this function has
        // only the folder to get it from.
        content = Content::load(contentDir);
    } catch (const std::exception& e) {
        std::cerr << "trailspin: " << e.what() << std::endl;
        return ExitCode::Error;
    }
    if (const ExitCode stopped = runSavingFrames(
            std::cerr,
            [&] {
                for (long long n = 0;
                     !engine->app().quitRequested() && n < options.frames.value_or(1); ++n)
                    engine->runFrame();
                return ExitCode::Done;
            });
        stopped != ExitCode::Done)
        return stopped;
    const auto [width, height] =
        options.size.value_or(std::pair{Screenshot::kDefaultWidth, Screenshot::kDefaultHeight});
    try {
        Screenshot::save(*engine,
                         std::shared_ptr<const AssetCatalogue>(content, &content->assets()),
                         *options.screenshot, width, height);
    } catch (const Screenshot::Error& e) {
        std::cerr << "trailspin: " << e.what() << std::endl;
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

// Prints every recorded analytics event, one JSON object a line; nothing when none were recorded.
ExitCode exportAnalytics(const std::filesystem::path& dataDir) {
    const auto file = dataDir / AnalyticsOutbox::kFileName;
    std::error_code ec;
    // Sorts two cases that both give false: a missing file leaves ec clear and is a success with
    // nothing printed, while a path that cannot be examined sets ec and is an error.
    const bool there = std::filesystem::exists(file, ec);
    if (ec) {
        std::cerr << "trailspin: " << file.string() << ": cannot be read (" << ec.message() << ")"
                  << std::endl;
        return ExitCode::Error;
    }
    if (!there) return ExitCode::Done;
    try {
        // Opened read-only, as the export runs without holding the data folder lock.
        AnalyticsOutbox::openFile(file, AnalyticsOutbox::Access::ReadOnly)
            ->exportJsonLines(std::cout);
    } catch (const AnalyticsOutboxError& e) {
        std::cerr << "trailspin: " << e.what() << std::endl;
        return ExitCode::Error;
    }
    return ExitCode::Done;
}

// Declared ahead so that runCli can call it; the definition is in the same unnamed namespace,
// reopened below.
ExitCode runGuarded(int argc, char** argv);

}  // namespace

ExitCode runCli(int argc, char** argv) {
    // The last line of defence: whatever no front end foresaw (a file system that refuses a
    // path, say) ends the run with its message instead of an abort.
    try {
        return runGuarded(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "trailspin: " << e.what() << std::endl;
        return ExitCode::Error;
    }
}

namespace {

// The order of the steps matters. Bad options and bad scripts are refused before the lock, the
// lock comes before the saves are deleted, and the deletion comes before any launch. Among the
// branches after that the first match wins, so a bot ride goes before a replay and a replay before
// a screenshot.
ExitCode runGuarded(int argc, char** argv) {
    CliOptions options;
    std::filesystem::path dataDir;
    try {
        options = CliOptions::parse(argc, argv);
        // Help and version return before the data folder is worked out, so they also work when
        // neither environment variable is set.
        if (options.help) {
            std::cout << helpText();
            return ExitCode::Done;
        }
        if (options.version) {
            std::cout << "trailspin " << TRAILSPIN_VERSION << std::endl;
            return ExitCode::Done;
        }
        dataDir = options.dataDir ? *options.dataDir : defaultDataDir();
    } catch (const CliOptions::UsageError& e) {
        std::cerr << "trailspin: " << e.what() << " (see trailspin --help)" << std::endl;
        return ExitCode::Error;
    }
    // Ahead of the lock, so the events can be exported while a game is holding the folder.
    if (options.exportAnalytics) return exportAnalytics(dataDir);
    std::optional<LoadedScript> script;
    // Read in full before the lock and before --fresh, so a script that does not parse leaves the
    // saves as they were.
    if (options.script) {
        try {
            script = loadScript(*options.script);
        } catch (const ScenarioScript::ParseError& e) {
            std::cerr << "trailspin: " << e.what() << std::endl;
            return ExitCode::Error;
        }
        // A quit with commands after it is refused here with its line number, before the game is
        // launched.
        if (const auto line = quitBeforeTheEnd(script->script)) {
            std::cerr << "trailspin: line " << *line
                      << ": quit ends the script; it must be the last command" << std::endl;
            return ExitCode::Error;
        }
    }

    // Held to the end of the run, so no second game can write over this one's saves; taken
    // before --fresh deletes anything.
    std::optional<DataFolderLock> folderLock;
    try {
        folderLock = DataFolderLock::acquire(dataDir);
    } catch (const DataFolderLock::Error& e) {
        std::cerr << "trailspin: " << e.what() << std::endl;
        return ExitCode::Error;
    }

    HeadlessLauncher::Settings settings;
    settings.dataDir = dataDir;
    settings.contentDir = options.contentDir ? *options.contentDir : Content::defaultDir();
    settings.start = options.start.value_or("0");
    std::optional<AutoplayTarget> autoplay;
    if (options.autoplay) {
        std::string why;
        autoplay = AutoplayTarget::parse(*options.autoplay, why);
        // Replaces --start, since runAutoplay expects a launcher that starts in the scene of the
        // mode.
        settings.start = autoplay->mode;
    }
    // What a replay plays, read before anything starts: a refused file ends the run here.
    std::optional<RideFile> replayRide;
    std::optional<AutoplayTarget> replayTarget;
    if (options.replayFile) {
        // A ride file brings its target along with the ride. The reason for a refusal goes to the
        // stream passed in, so only the code is returned here.
        if (const ExitCode code =
                readReplayFile(*options.replayFile, replayRide, replayTarget, std::cerr);
            code != ExitCode::Done)
            return code;
    } else if (const auto level = options.replay ? options.replay
                                                 : (options.exportReplay
                                                        ? std::optional(options.exportReplay->first)
                                                        : std::nullopt)) {
        std::string why;
        replayTarget = AutoplayTarget::parse(*level, why);
    }
    // Holds for a target from a ride file as well as for one from an option, and replaces --start
    // in both cases.
    if (replayTarget) settings.start = replayTarget->mode;
    // An export prints one line of its own, not the game's log.
    if (options.exportReplay) settings.logToStdout = false;
    settings.seed = options.seed;
    settings.dt = options.dt;
    settings.loadFrames = options.loadFrames;
    // Built once the start scene, logging and timing are settled, because the branches below share
    // this launcher.
    HeadlessLauncher launcher(settings);
    // Placed before the branches so that each of them starts from deleted preferences, and after
    // the lock so that no other game is using them.
    if (options.fresh) {
        try {
            launcher.deletePrefs();
        } catch (const std::exception& e) {
            std::cerr << "trailspin: " << e.what() << std::endl;
            return ExitCode::Error;
        }
    }
    if (autoplay) {
        // --dt is at least a millisecond, so this stays a modest whole number of frames.
        const auto frames = static_cast<long long>(kAutoplaySeconds / options.dt);
        return runAutoplay(launcher, *autoplay, options.frames.value_or(frames), std::cout,
                           std::cerr);
    }
    if (options.exportReplay)
        return exportReplay(launcher, *replayTarget, options.exportReplay->second, std::cout,
                            std::cerr);
    if (replayTarget) {
        // Points into replayRide, a local that lives until this function returns. Null means that
        // no ride file was given.
        const ReplaySource source{*replayTarget, replayRide ? &*replayRide : nullptr};
        if (!options.headless) {
            try {
                // Capturing source by reference is fine here, as runDesktop has finished before
                // source goes out of scope.
                return runDesktop(options, settings, [&source](Engine& e) { source.prepare(e); });
            } catch (const DesktopFrontEnd::NoDisplay& e) {
                // No return here, so that control goes on to the headless replay below. Any other
                // exception ends the run.
                std::cerr << "trailspin: " << e.what() << "; replaying headless" << std::endl;
            } catch (const std::exception& e) {
                std::cerr << "trailspin: " << e.what() << std::endl;
                return ExitCode::Error;
            }
        }
        // The same limit of 1200 seconds as for a bot ride, but --frames is not consulted.
        const auto frames = static_cast<long long>(kAutoplaySeconds / options.dt);
        return runReplay(launcher, source, frames, std::cout, std::cerr);
    }
    if (options.screenshot) return runScreenshot(launcher, options, settings.contentDir);
    // Only a missing display lets control pass this block; it then reaches the plain headless run.
    // Scripts skip it, since they open a window of their own further down.
    if (!script && !options.headless) {
        try {
            return runDesktop(options, settings);
        } catch (const DesktopFrontEnd::NoDisplay& e) {
            std::cerr << "trailspin: " << e.what() << "; running headless" << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "trailspin: " << e.what() << std::endl;
            return ExitCode::Error;
        }
    }
    if (!script) return runWithoutScript(launcher, options);

    // A script without --headless plays in the window; declared before the runner, so that the
    // runner's engines go first while the window they were shown in remains.
    std::unique_ptr<DesktopWindow> window;
    // When no display is found, window stays null and the script runs headless. The attach step
    // below checks for that, and addDesktopCommands is given the null pointer.
    if (!options.headless) {
        try {
            DesktopWindow::Settings w;
            w.dataDir = dataDir;
            if (options.size) std::tie(w.width, w.height) = *options.size;
            w.fullscreen = options.fullscreen;
            w.mute = options.mute;
            // The content is loaded here for the window; if it cannot be loaded the run ends as
            // Error through the second handler.
            window = std::make_unique<DesktopWindow>(w, Content::load(settings.contentDir));
        } catch (const DesktopWindow::NoDisplay& e) {
            std::cerr << "trailspin: " << e.what() << "; running headless" << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "trailspin: " << e.what() << std::endl;
            return ExitCode::Error;
        }
    }
    // The runner gets a function that launches, not an engine, so a script can have the game
    // launched more than once. Each engine goes through the same launcher and is attached to the
    // same window.
    ScenarioRunner runner(
        [&launcher, &window](const std::function<void(Engine&)>& prepare) {
            return launcher.launch([&](Engine& engine) {
                // Calling an empty std::function would throw, and the runner may pass one when it
                // has nothing to prepare.
                if (prepare) prepare(engine);
                if (window) window->attach(engine);
            });
        },
        std::cout, std::cerr);
    runner.setFailOnError(options.failOnError);
    addDesktopCommands(runner, window.get());
    // Pictures are drawn with the assets of the content the script plays.
    std::filesystem::path shotDir = settings.contentDir;
    std::shared_ptr<const Content> shotContent;
    // Keeps the launcher and the pictures on the same content. Dropping shotContent makes the next
    // screenshot load its assets from the new folder.
    runner.setContentSwitch([&](const std::filesystem::path& dir) {
        launcher.useContent(dir);
        shotDir = dir;
        shotContent.reset();
    });
    addScreenshotCommand(runner, [&]() -> std::shared_ptr<const AssetCatalogue> {
        // Loaded at the first screenshot and kept for later ones, so a script without pictures
        // does not pay for it. After a failed load the pointer is still null, and the next
        // screenshot tries again.
        if (!shotContent) shotContent = loadAssets(shotDir);
        return shotContent
                   ? std::shared_ptr<const AssetCatalogue>(shotContent, &shotContent->assets())
                   : nullptr;
    });
    runner.setAssetCheck([&launcher](std::string_view kind, std::string_view name) {
        return launcher.hasAsset(kind, name);
    });
    return runner.run(script->script, script->dir);
}

}  // namespace
}  // namespace ts
