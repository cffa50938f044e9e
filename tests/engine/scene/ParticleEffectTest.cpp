/*
 * Tests an effect component that plays for a set time and sends waves of particles into the pool
 * shared by the whole engine. The first tests follow only its clock and its playing state through
 * frames, pauses and deactivation. The later ones look into the pool, where each particle carries
 * the source that sent it, and so tell the effect's own particles from others. Frames are what
 * drive everything: play only starts a run, and the particles appear with the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Palette.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Particles.h"

namespace ts {
namespace {

// Quarter-second frames keep the sums of frame times exact.
struct ParticleEffectTest : ::testing::Test {
    // The engine has to stay the first member: members are initialised in the order they are
    // declared, and the object and the effect below are made from it.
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
    // At half speed a frame adds 0.125 s: 0.75 becomes 0.875 here, still short of the duration of
    // 1, and the next frame reaches exactly 1 and ends the run.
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
    // Elapsed time stands at 0.75 s and six frames add 1.5 s. The sum of 2.25 s wraps round the
    // duration of 1 twice and leaves 0.25.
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
    // A play request on an inactive object is dropped, not kept for later: the activation below
    // finds the effect not playing.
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
    // The operation is looked up by its name as text, and invoke reports whether it was found and
    // run.
    ASSERT_TRUE(effect.invoke("Play"));
    EXPECT_TRUE(effect.isPlaying());
    ASSERT_TRUE(effect.invoke("Stop"));
    EXPECT_FALSE(effect.isPlaying());
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

// The effect's particles alive in the run's pool.
std::size_t particlesOf(Engine& engine, const ParticleEffect& effect) {
    std::size_t n = 0;
    // Source 0 is left out, so particles sent without a source are not counted for an effect that
    // has no source of its own yet.
    for (const Particles::Particle& p : Particles::of(engine).slots())
        n += p.alive && p.source != 0 && p.source == effect.particleSource();
    return n;
}

TEST_F(ParticleEffectTest, SendsItsWavesOverTheRunAndTheyEndWithIt) {
    object.transform().setPosition({4, 2, 9});
    // Two waves in a duration of 1 s start at 0 and at 0.5 s.
    effect.duration = 1;
    effect.waves = 2;
    effect.count = 10;
    effect.play();
    EXPECT_EQ(particlesOf(*engine, effect), 0u) << "nothing flies before its first frame";
    engine->runFrame();
    ASSERT_EQ(particlesOf(*engine, effect), 10u) << "the first wave, in the frame it started";
    for (const Particles::Particle& p : Particles::of(*engine).slots())
        if (p.alive) {
            EXPECT_EQ(p.origin, (Vec3{4, 2, 9})) << "sent out from its object";
        }
    // Three frames have now run, which makes 0.75 s. The total ever emitted is compared, because
    // it does not depend on whether the first wave is still alive.
    engine->runFrames(2);  // past half a second
    EXPECT_EQ(Particles::of(*engine).emitted(), 20u) << "the second wave, halfway";
    engine->runFrames(2);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(particlesOf(*engine, effect), 0u) << "nothing outlives the run";

    effect.loop = true;
    effect.play();
    // The waves fall at 0, 0.5, 1, 1.5, 2, 2.5 and 3 s, which makes 7 of 10 particles each on top
    // of the 20 from the first run.
    engine->runFrames(12);  // three seconds: a wave every half second from 0 to 3
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(Particles::of(*engine).emitted(), 20u + 10u * 7) << "two waves a run, looped";
    effect.stop();
    EXPECT_EQ(particlesOf(*engine, effect), 0u) << "stopping ends its particles at once";
}

TEST_F(ParticleEffectTest, ItsParticlesStandStillWhileTheGameIsPausedAndOthersAreLeftAlone) {
    Particles& pool = Particles::of(*engine);
    // This burst is emitted straight into the pool and does not belong to the effect. It must
    // still be whole at the end, so its particles have to outlive the 0.5 s of game time that
    // passes below.
    pool.emit(ParticleBurst::confetti(), {0, 0, 0});
    const std::size_t others = pool.alive();
    effect.duration = 2;
    effect.play();
    engine->runFrames(2);
    ASSERT_GT(particlesOf(*engine, effect), 0u);
    engine->clock().setTimeScale(0);
    std::vector<Vec3> before;
    // Every slot is recorded, dead ones too, so that the two lists line up slot by slot and can be
    // compared exactly.
    for (const Particles::Particle& p : pool.slots()) before.push_back(p.position);
    engine->runFrames(20);
    std::vector<Vec3> after;
    for (const Particles::Particle& p : pool.slots()) after.push_back(p.position);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(effect.isPlaying());
    object.setActive(false);
    EXPECT_EQ(particlesOf(*engine, effect), 0u) << "a hidden effect shows nothing";
    EXPECT_EQ(pool.alive(), others);
}

TEST_F(ParticleEffectTest, TakesItsTintFromTheThemeOrSaysWhyNot) {
    Palette::of(*engine).read(AssetCatalogue::fromJson(
        nlohmann::json::parse(R"({"themes": {"Default": {"palette": {"gem": "#3366ff"}}}})")));
    std::vector<std::string> errors;
    engine->log().addSink(Log::SeveritySink([&](Log::Severity severity, std::string_view line) {
        // Only errors are kept, since other lines in the log have no bearing on the tint.
        if (severity == Log::Severity::Error) errors.emplace_back(line);
    }));
    const struct {
        const char* tint;
        std::optional<Color> main;
    } cases[] = {{"gem", Palette::of(*engine).color("#3366ff")},
                 {"#ff0000", Color{1, 0, 0, 1}},
                 {"nosuchcolour", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tint);
        // Particles and errors of the case before would otherwise be found again and could make
        // this one pass or fail wrongly.
        Particles::of(*engine).clear();
        errors.clear();
        effect.tint = c.tint;
        effect.play();
        engine->runFrame();
        std::vector<Color> colors;
        for (const Particles::Particle& p : Particles::of(*engine).slots())
            if (p.alive) colors.push_back(p.color);
        ASSERT_FALSE(colors.empty());
        if (c.main) {
            // One particle in the main colour is enough; the others may have a different one.
            EXPECT_NE(std::find(colors.begin(), colors.end(), *c.main), colors.end());
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_NE(
                std::find(colors.begin(), colors.end(), ParticleBurst::coinSparkle().colors[0]),
                colors.end())
                << "the burst's own colours";
            // An unknown tint is reported once, with the tint and the path of the object, and the
            // effect still plays.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("nosuchcolour"), std::string::npos);
            EXPECT_NE(errors[0].find("/CoinsRewardFx"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace ts
