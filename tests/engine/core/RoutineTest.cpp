/*
 * Drives the scheduler frame by frame to check two ways of doing work later: coroutine routines
 * and delayed calls by operation name. A component starts either one, Engine::runFrame moves the
 * clock on and resumes or calls what is due, and the tests compare frame numbers, counters and
 * journal lines. A frame lasts 1/60 s, so times turn into frame counts. Both belong to a component
 * and end with its removal, but only routines also end when the object becomes inactive. Worker
 * writes through a static journal pointer, which has to be set before a delayed call can run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeBuilder.h"

namespace ts {
namespace {

using Lines = std::vector<std::string>;

// Operations for delayed calls; each call leaves a line naming the object.
class Worker : public Component {
  public:
    // Shared by all Workers and not owned. It must point to live Lines whenever Tick or Tock runs,
    // as both use it unchecked.
    static inline Lines* journal = nullptr;
    void Tick() { journal->push_back("Tick " + object().name()); }
    void Tock() { journal->push_back("Tock " + object().name()); }
};

// Makes the operations known by name, which is how invokeLater asks for them.
const Registration<Worker> workerReg{"RoutineTestWorker", [](TypeBuilder<Worker>& t) {
                                         t.op("Tick", &Worker::Tick).op("Tock", &Worker::Tock);
                                     }};

// Stores the number of the frame in which the wait ended. The wait is moved into the coroutine,
// but clock and wokeAt are references and must outlive it.
Routine waitThen(WaitAwaiter wait, const Clock& clock, std::uint64_t& wokeAt) {
    co_await std::move(wait);
    wokeAt = clock.frameCount();
}

// Runs without end, so count equals the number of frames in which it was resumed. It leaves the
// loop only by being stopped or dropped from outside.
Routine countFrames(int& count) {
    for (;;) {
        co_await nextFrame();
        ++count;
    }
}

// Holds a token while it lives, so a test can see the coroutine's frame freed.
Routine holdToken(std::shared_ptr<int> token, int& count) {
    // The token parameter lives in the coroutine's frame, so its use count falls only when that
    // frame is destroyed.
    for (;;) {
        co_await nextFrame();
        count += *token;
    }
}

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() {
        Worker::journal = &journal;
        engine.log().addSink([this](std::string_view l) { log.emplace_back(l); });
    }
    // Runs before the members are destroyed, so the static pointer never outlives the journal it
    // points to.
    ~RoutineTest() override { Worker::journal = nullptr; }
    Worker& worker(const std::string& name) { return engine.createObject(name).add<Worker>(); }

    // Declared before engine and therefore destroyed after it, which keeps them valid for the log
    // sink for as long as the engine lives.
    Lines journal, log;
    Engine engine;  // 1/60 s per frame
};

// ---------------------------------------------------------------- waits

TEST(RoutineWaits, EachWaitResumesInTheFirstFrameItAllows) {
    struct Case {
        const char* what;
        // Builds the wait for the engine of the running case; only the until case uses the two
        // arguments.
        std::function<WaitAwaiter(Engine&, int& polls)> wait;
        double timeScale;
        std::uint64_t wokeAt;  // 0: still waiting after 300 frames
        int polls = 0;
    };
    // Adapts a maker without arguments to the table's signature. The lambdas passed in capture
    // nothing, so they convert to function pointers, and the pointer is copied into the result.
    auto plain = [](WaitAwaiter (*make)()) { return [make](Engine&, int&) { return make(); }; };
    // Expected frames follow from 1/60 s per frame: 0.5 s takes 30 frames, and at time scale 0.5
    // each frame adds only 1/120 s, so it takes 60. At scale 0 a scaled wait never ends, while a
    // real one still takes 30.
    const Case cases[] = {
        {"next frame", plain([] { return nextFrame(); }), 1, 1},
        {"next frame at scale 0", plain([] { return nextFrame(); }), 0, 1},
        {"zero seconds still waits a frame", plain([] { return seconds(0); }), 1, 1},
        {"half a second", plain([] { return seconds(0.5); }), 1, 30},
        {"half a second at half speed", plain([] { return seconds(0.5); }), 0.5, 60},
        {"scaled at scale 0", plain([] { return seconds(0.5); }), 0, 0},
        {"real half second", plain([] { return realSeconds(0.5); }), 1, 30},
        {"real half second at scale 0", plain([] { return realSeconds(0.5); }), 0, 30},
        {"three seconds", plain([] { return seconds(3); }), 1, 180},
        {"until frame 5",
         [](Engine& e, int& polls) {
             // Holds references to the engine and the counter, both of which outlive the routine's
             // last poll in the loop below.
             return until([&e, &polls] {
                 ++polls;
                 return e.clock().frameCount() >= 5;
             });
         },
         1, 5, 5},  // checked once per frame, from the next frame on
    };
    for (const auto& c : cases) {
        // A new engine for each case starts the frame count at zero, so wokeAt can be compared
        // directly.
        Engine e;
        auto& w = e.createObject("W").add<Worker>();
        e.clock().setTimeScale(c.timeScale);
        std::uint64_t wokeAt = 0;
        int polls = 0;
        // An id of 0 would mean that the routine was not started.
        ASSERT_NE(w.startRoutine(waitThen(c.wait(e, polls), e.clock(), wokeAt)), 0u);
        // Stops as soon as the routine has woken, so polls is not raised by later frames. The
        // limit of 300 ends the cases that never wake.
        for (int i = 0; i < 300 && wokeAt == 0; ++i) e.runFrame();
        EXPECT_EQ(wokeAt, c.wokeAt) << c.what;
        EXPECT_EQ(polls, c.polls) << c.what;
    }
}

TEST_F(RoutineTest, ScaledWaitResumesLateByExactlyThePausedTime) {
    for (int pausedFrames : {0, 1, 45, 120}) {
        Engine e;
        auto& w = e.createObject("W").add<Worker>();
        std::uint64_t wokeAt = 0;
        w.startRoutine(waitThen(seconds(1), e.clock(), wokeAt));
        // The one-second wait uses 20 of its 60 frames here, none while paused and the other 40
        // afterwards. With 45 paused frames it wakes in frame 20 + 45 + 40 = 105.
        e.runFrames(20);
        e.clock().setTimeScale(0);
        e.runFrames(pausedFrames);
        e.clock().setTimeScale(1);
        for (int i = 0; i < 400 && wokeAt == 0; ++i) e.runFrame();
        EXPECT_EQ(wokeAt, 60u + static_cast<std::uint64_t>(pausedFrames)) << pausedFrames;
    }
}

// ---------------------------------------------------------------- ownership

TEST_F(RoutineTest, RoutineEndsWhenItsObjectBecomesInactiveAndIsNotResumedLater) {
    auto& w = worker("W");
    int count = 0;
    w.startRoutine(countFrames(count));
    engine.runFrames(3);
    EXPECT_EQ(count, 3);
    // Ends the routine at once, without waiting for a frame: the scheduler's count is already 0 on
    // the next line.
    w.object().setActive(false);
    EXPECT_EQ(engine.scheduler().countOf(w), 0);
    // Switching the object on again brings nothing back, so count stays at 3.
    w.object().setActive(true);
    engine.runFrames(3);
    EXPECT_EQ(count, 3);
    w.object().setActive(false);
    int never = 0;
    EXPECT_EQ(w.startRoutine(countFrames(never)), 0u) << "none can start while inactive";
    engine.runFrames(2);
    EXPECT_EQ(never, 0);
}

TEST_F(RoutineTest, RoutineOfARemovedComponentIsFreed) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Worker&)> remove;
    };
    // Three ways for a component to go: with its object, on its own, or with an ancestor of its
    // object.
    const Case cases[] = {
        {"object destroyed", [](Engine& e, Worker& w) { e.destroy(w.object()); }},
        {"component destroyed", [](Engine& e, Worker& w) { e.destroy(w); }},
        {"parent destroyed", [](Engine& e, Worker& w) { e.destroy(*w.object().parent()); }},
    };
    for (const auto& c : cases) {
        Engine e;
        auto& parent = e.createObject("Parent");
        auto& w = e.createObject("W", &parent).add<Worker>();
        // The only other owner is the routine's frame, so a use count of 1 at the end shows that
        // the frame was freed and not merely left unresumed.
        auto token = std::make_shared<int>(1);
        int count = 0;
        w.startRoutine(holdToken(token, count));
        e.runFrames(2);
        c.remove(e, w);
        e.runFrame();  // the routine may run once more in the frame of the destroy
        // May be 2 or 3, depending on whether the routine still ran in the frame of the destroy;
        // only growth after this point is an error.
        const int atRemoval = count;
        e.runFrames(3);
        EXPECT_EQ(count, atRemoval) << c.what;
        EXPECT_EQ(token.use_count(), 1) << c.what << ": the routine's frame is freed";
        EXPECT_EQ(e.scheduler().routineCount(), 0u) << c.what;
    }
}

// Writes a line before each wait. The name is taken by value so that the coroutine keeps its own
// copy across waits.
Routine stepper(Lines& lines, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        lines.push_back(name + " " + std::to_string(i));
        co_await nextFrame();
    }
}

Routine firstThenSuccessor(Component& owner, Lines& lines) {
    lines.push_back("first");
    co_await nextFrame();
    lines.push_back("first hands over");
    // Starts a routine while the scheduler is resuming this one, so the scheduler's list of
    // routines must stand being changed at that moment.
    owner.startRoutine(stepper(lines, "second", 2));
    lines.push_back("first ends");
}

TEST_F(RoutineTest, RoutineCanStartItsSuccessor) {
    auto& w = worker("W");
    Lines lines;
    w.startRoutine(firstThenSuccessor(w, lines));
    engine.runFrames(4);
    // A started routine runs at once up to its first wait, which puts "second 0" before "first
    // ends". "second 1" follows one frame later, and the frame after that finishes the loop.
    EXPECT_EQ(lines, (Lines{"first", "first hands over", "second 0", "first ends", "second 1"}));
    EXPECT_EQ(engine.scheduler().countOf(w), 0);
}

TEST_F(RoutineTest, RoutineStartedForAnotherComponentBelongsToIt) {
    auto& caller = worker("Caller");
    auto& owner = worker("Owner");
    int count = 0;
    owner.startRoutine(countFrames(count));  // as a call from `caller` would
    caller.object().setActive(false);
    engine.runFrames(2);
    EXPECT_EQ(count, 2) << "the caller's state does not matter";
    owner.object().setActive(false);
    engine.runFrames(2);
    EXPECT_EQ(count, 2);
}

Routine switchesItselfOff(Component& owner, Lines& lines) {
    co_await nextFrame();
    // Ends this routine from within itself. The coroutine must stay valid until it reaches its
    // next wait, because the line after this one still runs.
    owner.object().setActive(false);
    lines.push_back("after switching off");
    co_await nextFrame();
    lines.push_back("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectRunsOnToItsNextWaitAndEnds) {
    auto& w = worker("W");
    Lines lines;
    w.startRoutine(switchesItselfOff(w, lines));
    engine.runFrames(3);
    // Active again, yet the routine is not taken up where it stopped, so "never" is not written.
    w.object().setActive(true);
    engine.runFrames(3);
    EXPECT_EQ(lines, Lines{"after switching off"});
}

TEST_F(RoutineTest, StoppedRoutineEndsAloneAndAFailingOneIsLogged) {
    auto& w = worker("W");
    int a = 0, b = 0;
    RoutineId first = w.startRoutine(countFrames(a));
    w.startRoutine(countFrames(b));
    engine.runFrame();
    w.stopRoutine(first);
    // The lambda must not capture: its closure is gone after this statement, while the coroutine
    // body runs on in later frames.
    w.startRoutine([]() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("flat tyre");
    }());
    engine.runFrames(3);
    EXPECT_EQ(a, 1);
    // One frame before the stop and three after it. The exception in the neighbouring routine does
    // not disturb this one.
    EXPECT_EQ(b, 4);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("flat tyre"), std::string::npos) << log[0];
    // Only the second counter is left; the stopped and the failed routine are both gone.
    EXPECT_EQ(engine.scheduler().countOf(w), 1);
}

// ---------------------------------------------------------------- delayed calls

TEST_F(RoutineTest, DelayedCallRunsOnceItsScaledTimeHasPassed) {
    auto& w = worker("W");
    w.invokeLater("Tick", 0.5);
    // 0.5 s is 30 frames, so the call is still one frame away.
    engine.runFrames(29);
    EXPECT_TRUE(journal.empty());
    engine.runFrame();
    EXPECT_EQ(journal, Lines{"Tick W"});
    engine.runFrames(60);
    EXPECT_EQ(journal.size(), 1u) << "once";

    journal.clear();
    w.invokeLater("Tick", 0.1);
    engine.clock().setTimeScale(0);
    engine.runFrames(100);
    EXPECT_TRUE(journal.empty()) << "scaled time stands still";
    engine.clock().setTimeScale(1);
    // 0.1 s is 6 frames, and none of them passed while the scale was 0.
    engine.runFrames(6);
    EXPECT_EQ(journal, Lines{"Tick W"});
}

TEST_F(RoutineTest, DelayedCallsDueTogetherRunInTimeThenRequestOrder) {
    auto& a = worker("A");
    auto& b = worker("B");
    a.invokeLater("Tock", 0.1);
    b.invokeLater("Tick", 0.1);
    a.invokeLater("Tick", 0.05);
    engine.runFrames(10);
    // 0.05 s is due in frame 3 and 0.1 s in frame 6. The two calls due together keep the order in
    // which they were requested, across components.
    EXPECT_EQ(journal, (Lines{"Tick A", "Tock A", "Tick B"}));
}

TEST_F(RoutineTest, DelayedCallIsDroppedWhenItsComponentGoesFirst) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Worker&)> act;
        Lines expected;
    };
    const Case cases[] = {
        {"object destroyed", [](Engine& e, Worker& w) { e.destroy(w.object()); }, {}},
        {"component destroyed", [](Engine& e, Worker& w) { e.destroy(w); }, {}},
        {"that operation cancelled",
         [](Engine&, Worker& w) { w.cancelInvokes("Tick"); },
         {"Tock W"}},
        {"all cancelled", [](Engine&, Worker& w) { w.cancelInvokes(); }, {}},
        // Delayed calls are not routines: an inactive object still gets them.
        {"object switched off",
         [](Engine&, Worker& w) { w.object().setActive(false); },
         {"Tick W", "Tock W"}},
    };
    for (const auto& c : cases) {
        Lines lines;
        // Each case writes to its own lines, declared before the engine so that they outlive it.
        Worker::journal = &lines;
        Engine e;
        auto& w = e.createObject("W").add<Worker>();
        w.invokeLater("Tick", 0.2);
        w.invokeLater("Tock", 0.2);
        // Both calls are due after 12 frames, so after 5 they are still pending when the case
        // acts.
        e.runFrames(5);
        c.act(e, w);
        e.runFrames(30);
        EXPECT_EQ(lines, c.expected) << c.what;
    }
    // The last case's lines are gone, so the static pointer goes back to the fixture's journal.
    Worker::journal = &journal;
}

TEST_F(RoutineTest, DelayedCallDueInTheFrameOfADestroyIsDropped) {
    auto& w = worker("W");
    // Destroys the target from a frame hook in the very frame in which the call is due. The
    // journal stays empty only if a pending destroy is enough to drop the call, before the object
    // is really removed.
    struct Destroyer : Component {
        Worker* target = nullptr;
        void onFrame() override {
            if (engine().clock().frameCount() == 6) engine().destroy(target->object());
        }
    };
    engine.createObject("D").add<Destroyer>().target = &w;
    w.invokeLater("Tick", 0.1);  // due in frame 6
    engine.runFrames(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownOperationIsLoggedWhenDue) {
    auto& w = worker("W");
    w.invokeLater("Spin", 0.05);
    // The name is looked up when the call is due, in frame 3, so that is when the log line
    // appears.
    engine.runFrames(5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Spin"), std::string::npos) << log[0];
    // The line also names the object by its path, in quotes.
    EXPECT_NE(log[0].find("\"/W\""), std::string::npos) << log[0];
}

}  // namespace
}  // namespace ts
