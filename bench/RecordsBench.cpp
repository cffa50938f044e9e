// What keeping records costs a ride on the longest level of level mode: a physics step with the
// recorder on and off, the recorder's own work of one step alone (to set beside
// BM_PhysicsStepLevel), and the size of a stored ride per minute of riding, from the bot's ride.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/ControlHub.h"
#include "engine/scene/Content.h"
#include "game/records/Records.h"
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

// One frame of 0.02 s is exactly one physics step. Two copies of the game ride the same level
// with the same input, which the exactly reproducible simulation makes the same ride step for
// step: one with the recorder switched off, one recording (and racing a ghost of its first
// attempt, with splits). They take turns of `turn` frames, the one to go first changing every
// turn, so a busy machine slows both alike. Turns of one frame find each copy's data pushed out
// of the caches by the other (as drawing the frame would in the game); turns of a whole attempt
// (1000 frames) keep them warm. A frame a preemption stretched (over three times the median) is
// left out.
void BM_RecordingCost(benchmark::State& state) {
    constexpr int kFramesPerAttempt = 1000;
    const int turn = static_cast<int>(state.range(0));
    // 0: the second copy does not record either, which shows what the method itself reads as a
    // cost where there is none.
    const bool secondRecords = state.range(1) != 0;
    auto off = launch(ts::Engine::kPhysicsStep);
    auto on = launch(ts::Engine::kPhysicsStep);
    auto start = [](ts::Engine& e, bool records) {
        e.loadScene("LevelMode");
        e.runFrames(2);
        e.find(ts::ControlHub::kObjectName)->get<ts::ControlHub>()->vertical = 1;
        ts::RideRecorder::current(e)->setEnabled(records);
    };
    // The first attempt, kept as the level's best: the timed ones ride against its ghost.
    start(*on, true);
    on->runFrames(kFramesPerAttempt);
    {
        const ts::RideRecorder& first = *ts::RideRecorder::current(*on);
        on->state<ts::Records>().complete(*on, first.key(), first.steps(), ts::Medal::None, 0,
                                          first.ride());
    }
    start(*off, false);
    start(*on, secondRecords);
    if (!ts::RideRecorder::current(*on)->ghostShown()) state.SkipWithError("no ghost to race");

    using Clock = std::chrono::steady_clock;
    std::vector<double> timesOff, timesOn;
    const auto ride = [&](ts::Engine& e, std::vector<double>& times) {
        for (int i = 0; i < turn; ++i) {
            const auto t0 = Clock::now();
            e.runFrame();
            times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    };
    int turns = 0, frames = 0;
    for (auto _ : state) {
        if (turns++ % 2 == 0) {
            ride(*off, timesOff);
            ride(*on, timesOn);
        } else {
            ride(*on, timesOn);
            ride(*off, timesOff);
        }
        if ((frames += turn) % kFramesPerAttempt == 0) {
            state.PauseTiming();
            start(*off, false);
            start(*on, secondRecords);
            state.ResumeTiming();
        }
    }
    std::vector<double> all = timesOff;
    all.insert(all.end(), timesOn.begin(), timesOn.end());
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2),
                     all.end());
    const double limit = 3 * all[all.size() / 2];
    double kept = 0;
    const auto mean = [&](const std::vector<double>& times) {
        double sum = 0, n = 0;
        for (double t : times)
            if (t <= limit) {
                sum += t;
                ++n;
            }
        kept += n;
        return sum / n;
    };
    const double stepOff = mean(timesOff), stepOn = mean(timesOn);
    state.counters["step_us_off"] = stepOff;
    state.counters["step_us_recording"] = stepOn;
    state.counters["cost_percent"] = 100 * (stepOn - stepOff) / stepOff;
    state.counters["frames_kept_percent"] = 100 * kept / static_cast<double>(all.size());
}
// 200,000 frames of each copy either way.
BENCHMARK(BM_RecordingCost)
    ->ArgNames({"turn", "recording"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordingCost)
    ->ArgNames({"turn", "recording"})
    ->Args({1000, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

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
