/*
 * Verifies how the clock turns real frame time into scaled, real and wall time, first on a bare
 * Clock and then through an Engine whose components count physics steps. Deltas are fixed in
 * beginFrame(), so a changed scale or suspension shows in them from the next frame on. Virtual
 * clocks make the sums predictable; one test uses a real wall clock to reach the frame cap.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace ts {
namespace {

TEST(Clock, VirtualClockAdvancesByItsFixedDeltaScaledByTheTimeScale) {
    Clock clock = Clock::makeVirtual(0.05);
    EXPECT_EQ(clock.frameCount(), 0u);
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.delta(), 0.05);
    EXPECT_DOUBLE_EQ(clock.realDelta(), 0.05);
    clock.setTimeScale(0.5);
    EXPECT_DOUBLE_EQ(clock.timeScale(), 0.5) << "reads see the change at once";
    EXPECT_DOUBLE_EQ(clock.delta(), 0.05) << "the frame's delta was fixed at its start";
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.delta(), 0.025);
    EXPECT_DOUBLE_EQ(clock.realDelta(), 0.05);
    clock.setTimeScale(0);
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.delta(), 0);
    clock.setVirtualDelta(0.1);
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.realDelta(), 0.1);
    // Scaled time adds 0.05 + 0.025 + 0 + 0, because the scale is still zero in the fourth frame.
    // Real time adds 0.05 three times and then 0.1.
    EXPECT_DOUBLE_EQ(clock.time(), 0.075);
    EXPECT_DOUBLE_EQ(clock.realTime(), 0.25);
    EXPECT_EQ(clock.frameCount(), 4u);
    EXPECT_TRUE(clock.isVirtual());
}

TEST(Clock, ASuspendedClockPassesWallTimeOnly) {
    Clock clock = Clock::makeVirtual(0.05);
    clock.beginFrame();
    clock.setSuspended(true);
    EXPECT_DOUBLE_EQ(clock.realDelta(), 0.05) << "the frame under way keeps its deltas";
    for (int i = 0; i < 4; ++i) clock.beginFrame();
    EXPECT_EQ(clock.delta(), 0);
    EXPECT_EQ(clock.realDelta(), 0);
    EXPECT_DOUBLE_EQ(clock.time(), 0.05);
    EXPECT_DOUBLE_EQ(clock.realTime(), 0.05);
    EXPECT_DOUBLE_EQ(clock.wallDelta(), 0.05);
    // Wall time counts all five frames, 5 x 0.05 = 0.25, while scaled and real time stop at the
    // one frame before the suspension.
    EXPECT_DOUBLE_EQ(clock.wallTime(), 0.25);
    clock.setSuspended(false);
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.time(), 0.1);
    EXPECT_DOUBLE_EQ(clock.realTime(), 0.1);
    EXPECT_DOUBLE_EQ(clock.wallTime(), 0.3);
}

TEST(Clock, TimeScaleIsClampedToAUsableRange) {
    struct Case {
        double asked, kept;
    };
    // NaN and negative scales become 0, so time stands still rather than running backwards or
    // spoiling the sums; anything too large, infinity included, is held at the maximum.
    const Case cases[] = {
        {1.5, 1.5},
        {-1, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), Clock::kMaxTimeScale},
        {1e9, Clock::kMaxTimeScale},
    };
    for (const auto& c : cases) {
        Clock clock = Clock::makeVirtual();
        clock.setTimeScale(c.asked);
        EXPECT_EQ(clock.timeScale(), c.kept) << c.asked;
    }
}

TEST(Clock, WallClockCapsALongFrame) {
    Clock clock = Clock::makeWall(0.001);
    EXPECT_FALSE(clock.isVirtual());
    // The sleep lasts at least 5 ms, so the frame is longer than the 1 ms cap on any machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.realDelta(), 0.001);
    EXPECT_DOUBLE_EQ(clock.delta(), 0.001);
}

// Counts physics steps and can change the time scale from inside a frame.
class StepCounter : public Component {
  public:
    int steps = 0;
    // A negative value means that no change is wanted; zero cannot serve as that mark because it
    // is a valid scale.
    double setScaleTo = -1;
    double deltaInLateFrame = -1;

  protected:
    void onPhysicsStep() override { ++steps; }
    void onFrame() override {
        if (setScaleTo >= 0) engine().clock().setTimeScale(setScaleTo);
    }
    // Runs after onFrame() in the same frame, so it shows whether a scale set there has altered
    // the delta of the frame under way.
    void onLateFrame() override { deltaInLateFrame = engine().clock().delta(); }
};

TEST(Clock, PhysicsStepsFollowScaledTime) {
    struct Case {
        double scale;
        int frames;
        int steps;
    };
    // 60 frames of 1/60 s (plus the first frame's remainder) hold 50 steps of 0.02 s at scale 1.
    const Case cases[] = {{1, 60, 50}, {0.5, 60, 25}, {2, 60, 100}, {0, 600, 0}};
    for (const auto& c : cases) {
        Engine engine;
        auto& counter = engine.createObject("Counter").add<StepCounter>();
        engine.runFrame();  // onStart
        // Drops the steps of the starting frame, so that only frames at the scale under test are
        // counted.
        counter.steps = 0;
        engine.clock().setTimeScale(c.scale);
        engine.runFrames(c.frames);
        EXPECT_EQ(counter.steps, c.steps) << "scale " << c.scale << ", " << c.frames << " frames";
    }
}

TEST(Clock, TimeScaleSetDuringAFrameTakesEffectFromTheNextFrame) {
    Engine engine;
    auto& counter = engine.createObject("Counter").add<StepCounter>();
    engine.runFrame();
    counter.setScaleTo = 0;
    // The scale becomes zero inside this frame, yet its late phase still sees the full 1/60 s.
    engine.runFrame();
    EXPECT_DOUBLE_EQ(counter.deltaInLateFrame, 1.0 / 60.0);
    // Steps taken before the zero scale took hold are dropped, so any step counted from here on
    // would mean that physics ignores the scale.
    counter.steps = 0;
    engine.runFrame();
    EXPECT_DOUBLE_EQ(counter.deltaInLateFrame, 0);
    EXPECT_DOUBLE_EQ(engine.clock().realDelta(), 1.0 / 60.0);
    engine.runFrames(10);
    EXPECT_EQ(counter.steps, 0);
}

}  // namespace
}  // namespace ts
