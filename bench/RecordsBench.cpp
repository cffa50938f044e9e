// What keeping records costs a ride: the recorder's own work of one physics step (to set beside
// BM_PhysicsStepLevel), one frame of the longest level of level mode (exactly one physics step
// at a frame of 0.02 s) with the recorder on and off; and the size of a stored ride per minute
// of riding, from the bot's ride of that level.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/ControlHub.h"
#include "engine/scene/Content.h"
#include "game/records/RideRecorder.h"

namespace recordsbench {

std::unique_ptr<ts::Engine> launch(double dt) {
    static const std::shared_ptr<const ts::Content> content =
        ts::Content::load(ts::Content::defaultDir());
    ts::Engine::Options o;
    o.realDelta = dt;
    auto engine = std::make_unique<ts::Engine>(std::move(o));
    content->registerScenes(*engine);
    ts::AutoplayTarget{"LevelMode", 6}.pickLevel(engine->prefs());
    return engine;
}

void BM_RideFrame(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    // Frames between reloads: 20 s of pedalling keeps the bicycle riding the level.
    constexpr int kFramesPerAttempt = 1000;
    auto engine = launch(ts::Engine::kPhysicsStep);
    auto start = [&] {
        engine->loadScene("LevelMode");
        engine->runFrames(2);
        engine->find(ts::ControlHub::kObjectName)->get<ts::ControlHub>()->vertical = 1;
        ts::RideRecorder::current(*engine)->setEnabled(recording);
    };
    start();
    int frames = 0;
    for (auto _ : state) {
        engine->runFrame();
        if (++frames % kFramesPerAttempt == 0) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RideFrame)->Arg(0)->Arg(1)->ArgName("recording")->Unit(benchmark::kMicrosecond);

// The recorder's own work of one physics step, alone: what recording adds to each step.
void BM_RecordStep(benchmark::State& state) {
    auto engine = launch(ts::Engine::kPhysicsStep);
    engine->loadScene("LevelMode");
    engine->runFrames(2);
    ts::RideRecorder& recorder = *ts::RideRecorder::current(*engine);
    int steps = 0;
    for (auto _ : state) {
        recorder.recordStep();
        // A minute of steps, then the ride starts over, as a long ride's vector would hold.
        if (++steps % 3000 == 0) {
            state.PauseTiming();
            recorder.clearSteps();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kNanosecond);

void BM_StoredRideSize(benchmark::State& state) {
    double bytesPerMinute = 0;
    for (auto _ : state) {
        auto engine = launch(1.0 / 60);
        ts::AutoplayRide::start(*engine);
        engine->loadScene("LevelMode");
        ts::AutoplayRide* ride = ts::AutoplayRide::find(*engine);
        for (int i = 0; i < 60 * 600 && ride->outcome() == ts::AutoplayRide::Outcome::Riding; ++i)
            engine->runFrame();
        const ts::RideFile& recorded = ts::RideRecorder::current(*engine)->ride();
        const double minutes =
            static_cast<double>(recorded.steps.size()) * ts::Engine::kPhysicsStep / 60;
        bytesPerMinute = static_cast<double>(recorded.encode().size()) / minutes;
    }
    state.counters["KiB_per_minute"] = bytesPerMinute / 1024;
}
BENCHMARK(BM_StoredRideSize)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace recordsbench
