// Cost of the frame loop: per-frame hooks against a bare loop of virtual calls over the same
// component objects, and the resume of routines that wait one frame against bare coroutines.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace enginebench {

constexpr int kCount = 10'000;

/// The time of one item, shown as e.g. "2.1ns" (items per second, inverted).
benchmark::Counter perItem(const benchmark::State& state, int items) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * items,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Outside an anonymous namespace, so the compiler cannot prove the calls have a single target
// and turn the raw loop into inline increments. `tick` is the raw loop's entry: a virtual of the
// same objects, through the same vtable pointer, doing the same work as the hook.
class Spinner : public ts::Component {
  public:
    [[gnu::noinline]] virtual void tick() { ++turns; }
    long turns = 0;

  protected:
    [[gnu::noinline]] void onFrame() override { ++turns; }
};

/// An engine with `kCount` active objects, each carrying one Spinner, past its first frames.
struct Scene {
    Scene() {
        for (int i = 0; i < kCount; ++i)
            spinners.push_back(&engine.createObject("Coin").add<Spinner>());
        engine.runFrames(2);  // onStart, and dropping the hooks the type does not override
    }
    ts::Engine engine;
    std::vector<Spinner*> spinners;
};

void BM_FrameDispatch(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.engine.runFrame();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["per_component"] = perItem(state, kCount);
}
BENCHMARK(BM_FrameDispatch);

void BM_RawVirtualLoop(benchmark::State& state) {
    Scene scene;
    const std::vector<Spinner*>& objects = scene.spinners;
    for (auto _ : state) {
        for (Spinner* o : objects) o->tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["per_component"] = perItem(state, kCount);
}
BENCHMARK(BM_RawVirtualLoop);

ts::Routine everyFrame() {
    for (;;) co_await ts::nextFrame();
}

void BM_RoutineResume(benchmark::State& state) {
    ts::Engine engine;
    auto& owner = engine.createObject("Owner").add<Spinner>();
    for (int i = 0; i < kCount; ++i) owner.startRoutine(everyFrame());
    engine.runFrames(2);
    for (auto _ : state) engine.runFrame();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["per_resume"] = perItem(state, kCount);
}
BENCHMARK(BM_RoutineResume);

// The floor under BM_RoutineResume: as many bare coroutines resumed in a loop, no scheduler.
struct Bare {
    struct promise_type {
        Bare get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare bareEveryFrame() {
    for (;;) co_await std::suspend_always{};
}

void BM_BareCoroutineResume(benchmark::State& state) {
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(bareEveryFrame().handle);
    for (auto _ : state)
        for (auto h : handles) h.resume();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["per_resume"] = perItem(state, kCount);
    for (auto h : handles) h.destroy();
}
BENCHMARK(BM_BareCoroutineResume);

}  // namespace enginebench
