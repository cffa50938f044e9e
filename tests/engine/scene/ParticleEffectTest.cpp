#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ParticleEffect.h"

namespace ts {
namespace {

// Quarter-second frames keep the sums of frame times exact.
struct ParticleEffectTest : ::testing::Test {
    std::unique_ptr<Engine> engine = [] {
        Engine::Options options;
        options.realDelta = 0.25;
        return std::make_unique<Engine>(std::move(options));
    }();
    SceneObject& object = engine->createObject("CoinsRewardFx");
    ParticleEffect& effect = object.add<ParticleEffect>();
};

TEST_F(ParticleEffectTest, PlaysForItsDurationOfScaledTime) {
    effect.duration = 1;
    effect.play();
    engine->runFrames(3);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_DOUBLE_EQ(effect.elapsed(), 0.75);

    engine->clock().setTimeScale(0);
    engine->runFrames(10);
    EXPECT_TRUE(effect.isPlaying()) << "stands still while paused";
    engine->clock().setTimeScale(0.5);
    engine->runFrame();
    EXPECT_TRUE(effect.isPlaying());
    engine->runFrame();
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, PlayAgainRestartsAndLoopGoesOn) {
    effect.duration = 1;
    effect.play();
    engine->runFrames(3);
    effect.play();
    EXPECT_EQ(effect.elapsed(), 0);
    engine->runFrames(3);
    EXPECT_TRUE(effect.isPlaying());

    effect.loop = true;
    engine->runFrames(6);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_DOUBLE_EQ(effect.elapsed(), 0.25);
    effect.stop();
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, DeactivationStopsAndActivationPlaysOnCreation) {
    effect.play();
    object.setActive(false);
    EXPECT_FALSE(effect.isPlaying());
    effect.play();
    EXPECT_FALSE(effect.isPlaying()) << "an inactive effect does not play";

    object.setActive(true);
    EXPECT_FALSE(effect.isPlaying()) << "playOnCreation is off by default";
    object.setActive(false);
    effect.playOnCreation = true;
    object.setActive(true);
    EXPECT_TRUE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, PlayIsABindableOperation) {
    ASSERT_TRUE(effect.invoke("Play"));
    EXPECT_TRUE(effect.isPlaying());
    ASSERT_TRUE(effect.invoke("Stop"));
    EXPECT_FALSE(effect.isPlaying());
}

}  // namespace
}  // namespace ts
