/*
 * Tests a camera shake that is started by a kick of some strength, aged by steps of time and read
 * back as an offset. Two tests drive a free-standing shake by hand. The last one takes the shake
 * tied to an engine and lets frames age it, so that pausing and scene loads count too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/scene/CameraShake.h"

namespace ts {
namespace {

// The largest offset over `seconds` of 0.01 s steps.
float largest(CameraShake& shake, float seconds) {
    // Measuring also ages the shake: the offset is read before each step, and the time measured is
    // used up for the caller.
    float most = 0;
    for (float t = 0; t < seconds; t += 0.01f) {
        most = std::max(most, shake.offset().length());
        shake.step(0.01f);
    }
    return most;
}

TEST(CameraShake, DiesOutToNothingWithinAFractionOfASecond) {
    CameraShake shake;
    EXPECT_EQ(shake.offset(), Vec3{});
    shake.kick(1);
    EXPECT_GT(largest(shake, 0.1f), 0.3f * CameraShake::kMostOffset);
    // About 0.1 s has already gone by inside largest, so these 35 steps bring the age to about
    // 0.45 s.
    for (int i = 0; i < 35; ++i) shake.step(0.01f);
    EXPECT_EQ(shake.strength(), 0);
    EXPECT_EQ(shake.offset(), Vec3{}) << "exactly still, not a drift left over";
    EXPECT_LE(CameraShake::kSeconds, 0.5f);
}

TEST(CameraShake, StrongerBlowsShakeHarderAndAWeakOneDoesNotCutAStrongShort) {
    CameraShake weak, strong;
    weak.kick(0.3f);
    strong.kick(1);
    const float w = largest(weak, CameraShake::kSeconds),
                s = largest(strong, CameraShake::kSeconds);
    EXPECT_GT(s, 2 * w);
    EXPECT_LE(s, CameraShake::kMostOffset * 1.01f);

    CameraShake shake;
    shake.kick(1);
    shake.step(0.05f);
    const float left = shake.strength();
    // A kick weaker than what is left changes nothing, and neither does a NaN or a negative one.
    shake.kick(0.2f);
    EXPECT_EQ(shake.strength(), left);
    shake.kick(std::numeric_limits<float>::quiet_NaN());
    shake.kick(-3);
    EXPECT_EQ(shake.strength(), left);
    shake.kick(40);
    EXPECT_EQ(shake.strength(), 1) << "clamped";
}

TEST(CameraShake, TheRunsShakeStandsStillWhilePausedAndEndsWithTheScene) {
    Engine engine;
    CameraShake& shake = CameraShake::of(engine);
    shake.kick(1);
    engine.clock().setTimeScale(0);
    engine.runFrames(100);
    EXPECT_EQ(shake.strength(), 1);
    engine.clock().setTimeScale(1);
    engine.runFrames(10);
    EXPECT_GT(shake.strength(), 0);
    EXPECT_LT(shake.strength(), 1);
    engine.catalogue().add(
        {"Next", 0, {}, [](Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; }});
    ASSERT_TRUE(engine.loadScene("Next"));
    EXPECT_EQ(shake.strength(), 0);
}

}  // namespace
}  // namespace ts
