// Cost of one riding frame of the level-mode scene in the headless engine, set up as the headless
// runner sets it up: all seven levels loaded, level 0 switched on, the bicycle riding at full
// forward input, the countdown running, the camera following. Reported as time per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/ControlHub.h"
#include "engine/scene/Content.h"

namespace modescenebench {

// Frames between two reloads: 5 s at 60 fps keeps the bicycle on level 0's track and far from
// the countdown's end, so every timed frame is a frame of riding.
constexpr long long kFramesPerAttempt = 300;

/// A data folder of its own for the preference file, removed afterwards.
struct ScratchDir {
    ScratchDir() {
        path = std::filesystem::temp_directory_path() /
               ("trailspin-modescenebench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

/// Loads the scene afresh and lets it start, then puts the rider on the pedals.
void startRiding(ts::Engine& engine, const char* scene) {
    engine.loadScene(scene);
    engine.runFrames(2);
    if (ts::SceneObject* hub = engine.find(ts::ControlHub::kObjectName))
        if (auto* controls = hub->get<ts::ControlHub>()) controls->vertical = 1;
}

void riddenFrames(benchmark::State& state, const char* scene) {
    ScratchDir dir;
    ts::HeadlessLauncher::Settings settings;
    settings.dataDir = dir.path;
    settings.contentDir = ts::Content::defaultDir();
    settings.start = scene;
    settings.logToStdout = false;
    ts::HeadlessLauncher launcher(settings);
    std::unique_ptr<ts::Engine> engine;
    try {
        engine = launcher.launch();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    startRiding(*engine, scene);
    long long frames = 0;
    for (auto _ : state) {
        engine->runFrame();
        if (++frames % kFramesPerAttempt == 0) {
            state.PauseTiming();
            startRiding(*engine, scene);
            state.ResumeTiming();
        }
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LevelModeFrame(benchmark::State& state) {
    riddenFrames(state, "LevelMode");
}
BENCHMARK(BM_LevelModeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace modescenebench
