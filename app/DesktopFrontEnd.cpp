#include "app/DesktopFrontEnd.h"

#include <SDL.h>
#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/DesktopWindow.h"
#include "app/LogFile.h"
#include "app/RunSetup.h"
#include "app/SceneLoading.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"

namespace ts {
namespace {

// Longest frame delta on the wall clock, in seconds.
constexpr double kMaxDelta = 0.1;

// The game on the wall clock, with its preferences in the data folder and web pages opened in
// the desktop's browser.
std::unique_ptr<Engine> launch(const DesktopFrontEnd::Settings& s, const Content& content) {
    Engine::Options options;
    options.virtualClock = false;
    options.maxDelta = kMaxDelta;
    options.seed = s.seed;
    options.asyncLoadFrames = s.loadFrames;
    options.prefs = PreferenceStore::openFile(s.dataDir / "prefs.sqlite");
    auto engine = std::make_unique<Engine>(std::move(options));
    std::string problem;
    auto file = std::make_shared<LogFile>(s.dataDir / LogFile::kFileName, problem);
    if (!problem.empty()) std::cerr << "trailspin: " << problem << std::endl;
    if (file->isOpen()) engine->log().addSink([file](std::string_view line) { file->write(line); });
    if (s.verbose) engine->log().addSink(Log::stdoutSink());
    engine->app().setUrlMode(App::UrlMode::Desktop);
    engine->app().setScreenSize(s.width, s.height);
    prepareRun(*engine, content, RunOptions{s.dataDir, true});
    if (s.prepare) s.prepare(*engine);
    loadSceneAtOnce(*engine, s.start);
    return engine;
}

}  // namespace

DesktopFrontEnd::DesktopFrontEnd(Settings settings) : settings_(std::move(settings)) {}

ExitCode DesktopFrontEnd::run() {
    std::shared_ptr<const Content> content = Content::load(settings_.contentDir);
    DesktopWindow window(
        DesktopWindow::Settings{settings_.dataDir, settings_.width, settings_.height,
                                settings_.fullscreen, settings_.mute},
        content);
    // Made after the window: the game goes first, while the window it was shown in remains.
    std::unique_ptr<Engine> engine = launch(settings_, *content);
    window.publishKeyNames(*engine);
    return runSavingFrames(std::cerr, [&] {
        try {
            for (long long frame = 0; !settings_.frames || frame < *settings_.frames; ++frame) {
                if (!window.handleEvents(*engine)) break;
                window.applyRidingKeys(*engine);
                engine->runFrame();
                if (engine->app().quitRequested()) break;
                window.present(*engine);
            }
        } catch (const PreferenceStoreError& e) {
            // The store has already waited out other programs' locks. A player at the window
            // may never see the terminal, so the reason the game stopped is shown where they are.
            const std::string text = savingGaveUpMessage(e.what());
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Trailspin cannot save your progress",
                                     text.c_str(), nullptr);
            throw;
        }
        return ExitCode::Done;
    });
}

std::string DesktopFrontEnd::savingGaveUpMessage(std::string_view reason) {
    return fmt::format(
        "Your progress could not be saved, so the game has stopped before anything more is "
        "lost. Everything saved up to now is kept.\n\n{}\n\nClose any other program using the "
        "game's data folder (or free some disk space), then start the game again.",
        reason);
}

}  // namespace ts
