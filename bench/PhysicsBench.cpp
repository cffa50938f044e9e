// The physics of a riding level: one fixed step of the world (the bicycle pedalling on the last,
// longest level of level mode, with its coins, hazards and finish), and the speed of a whole ride
// of the riding bot through a level, headless, as simulated seconds per wall-clock second. The
// preference store is in memory, so the ride's durable writes (coins, progress) do not count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/ControlHub.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Content.h"

namespace physicsbench {

std::shared_ptr<const ts::Content> content() {
    static const std::shared_ptr<const ts::Content> c =
        ts::Content::load(ts::Content::defaultDir());
    return c;
}

/// A fresh run of the game at `target`'s level, its scene loaded, nothing run yet.
std::unique_ptr<ts::Engine> launch(const ts::AutoplayTarget& target, double dt) {
    ts::Engine::Options o;
    o.realDelta = dt;
    auto engine = std::make_unique<ts::Engine>(std::move(o));
    content()->registerScenes(*engine);
    target.pickLevel(engine->prefs());
    return engine;
}

void BM_PhysicsStepLevel(benchmark::State& state) {
    // Steps between reloads: 30 s of riding keeps the bicycle on the level's track.
    constexpr int kStepsPerAttempt = 1500;
    auto engine = launch({"LevelMode", 6}, 0.02);
    auto start = [&engine] {
        engine->loadScene("LevelMode");
        engine->runFrames(2);
        if (ts::SceneObject* hub = engine->find(ts::ControlHub::kObjectName))
            hub->get<ts::ControlHub>()->vertical = 1;
    };
    start();
    ts::PhysicsWorld& world = ts::PhysicsWorld::of(*engine);
    int steps = 0;
    for (auto _ : state) {
        world.step(ts::Engine::kPhysicsStep);
        if (++steps % kStepsPerAttempt == 0) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = world.bodyCount();
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

// Whole rides, scene load included, at the headless runner's default frame of 1/60 s.
void BM_BotRide(benchmark::State& state, ts::AutoplayTarget target) {
    double simulated = 0;
    bool completed = true;
    for (auto _ : state) {
        auto engine = launch(target, 1.0 / 60);
        ts::AutoplayRide::start(*engine);
        engine->loadScene(target.mode);
        ts::AutoplayRide* ride = ts::AutoplayRide::find(*engine);
        for (int i = 0; i < 60 * 600 && ride->outcome() == ts::AutoplayRide::Outcome::Riding; ++i)
            engine->runFrame();
        completed = completed && ride->outcome() == ts::AutoplayRide::Outcome::Completed;
        simulated += engine->clock().time();
    }
    if (!completed) state.SkipWithError("the bot did not complete the level");
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_BotRide, LevelMode6, ts::AutoplayTarget{"LevelMode", 6})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BotRide, ChallangeMode6, ts::AutoplayTarget{"ChallangeMode", 6})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BotRide, AdventureMode, ts::AutoplayTarget{"AdventureMode", 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace physicsbench
