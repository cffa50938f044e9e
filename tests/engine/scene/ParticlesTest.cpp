/*
 * Tests the pool of particles that bursts are emitted into, first on its own and then as the one
 * an engine holds. The pool has a fixed number of slots, and stepping it moves and ages the live
 * ones until their life is over. The tests read the slots directly to check what the pool reports
 * about itself, and feed it oversized, broken and disabled input. The last one runs two engines
 * side by side to show that particles leave the game's random numbers alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/scene/Particles.h"
#include "engine/services/Random.h"

namespace ts {
namespace {

// Counts the live flags in the slots themselves, as a check on the number that alive reports.
std::size_t countAlive(const Particles& p) {
    std::size_t n = 0;
    for (const auto& slot : p.slots()) n += slot.alive;
    return n;
}

// The spread only ever lengthens a life: the first test below expects all particles to be alive
// until just before life, and none after this sum.
float longestLife(const ParticleBurst& b) {
    return b.life + b.lifeSpread;
}

TEST(ParticlePool, EveryNamedBurstSpawnsNearItsPointAndDiesOut) {
    const ParticleBurst bursts[] = {ParticleBurst::coinSparkle(),  ParticleBurst::bonusSparkle(),
                                    ParticleBurst::landingDust(0), ParticleBurst::landingDust(1),
                                    ParticleBurst::skidDust(),     ParticleBurst::crashDebris(),
                                    ParticleBurst::confetti()};
    for (const ParticleBurst& b : bursts) {
        Particles pool;
        const Vec3 at{3, 2, 40};
        pool.emit(b, at);
        ASSERT_EQ(pool.alive(), static_cast<std::size_t>(b.count));
        for (const auto& p : pool.slots()) {
            if (p.alive) {
                // An offset of one scatter along each of the three axes has a length of about 1.73
                // times scatter, which this bound still lets through.
                EXPECT_LE((p.position - at).length(), b.scatter * 1.8f);
            }
        }
        float t = 0;
        // The loop ends less than one step of 0.02 past life - 0.03, so the pool has aged to at
        // least 0.01 s short of life and no particle may be missing yet.
        for (; t < b.life - 0.03f; t += 0.02f) pool.step(0.02f);
        EXPECT_EQ(pool.alive(), static_cast<std::size_t>(b.count)) << "each lives out its life";
        for (; t < longestLife(b) + 0.03f; t += 0.02f) pool.step(0.02f);
        EXPECT_EQ(pool.alive(), 0u);
        EXPECT_EQ(countAlive(pool), 0u);
    }
}

TEST(ParticlePool, HardLandingsRaiseMoreAndWiderDustThanSoftOnes) {
    const ParticleBurst soft = ParticleBurst::landingDust(0.1f);
    const ParticleBurst hard = ParticleBurst::landingDust(1);
    EXPECT_GT(hard.count, soft.count);
    EXPECT_GT(hard.speed, soft.speed);
    EXPECT_GT(hard.endSize, soft.endSize);
    EXPECT_EQ(ParticleBurst::landingDust(7).count, hard.count) << "the force is clamped";
    // A NaN force counts as 0, the softest landing.
    EXPECT_EQ(ParticleBurst::landingDust(std::numeric_limits<float>::quiet_NaN()).count,
              ParticleBurst::landingDust(0).count);
}

TEST(ParticlePool, StaysWithinItsSizeTakingTheOldestPlaces) {
    Particles pool;
    ParticleBurst b = ParticleBurst::confetti();
    // With a long life and no spread, a particle can only vanish by giving up its slot to a newer
    // one.
    b.life = 100;
    b.lifeSpread = 0;
    for (int i = 0; i < 20; ++i) pool.emit(b, {0, 0, float(i)});
    EXPECT_EQ(pool.alive(), Particles::kCapacity);
    EXPECT_EQ(countAlive(pool), Particles::kCapacity);
    // The total goes on counting particles that were overwritten, so it may exceed the capacity.
    EXPECT_EQ(pool.emitted(), 20u * static_cast<unsigned>(b.count));
    // The newest burst is all there: the oldest particles gave up their places.
    std::size_t newest = 0;
    // Each burst sits at its own z, the last one at 19. Neighbours such as the burst at 18 also
    // fall within the distance of 2, so the count is only a lower limit.
    for (const auto& p : pool.slots()) newest += p.alive && std::fabs(p.position.z - 19) < 2;
    EXPECT_GE(newest, static_cast<std::size_t>(b.count));
    b.count = 1 << 20;
    pool.emit(b, {});
    EXPECT_EQ(pool.alive(), Particles::kCapacity) << "a huge burst is cut to the pool";
}

TEST(ParticlePool, BadInputAndSwitchingOffEmitNothing) {
    Particles pool;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    pool.emit(ParticleBurst::coinSparkle(), {nan, 0, 0});
    EXPECT_EQ(pool.alive(), 0u);
    ParticleBurst odd = ParticleBurst::coinSparkle();
    odd.speed = nan;
    odd.life = -4;
    odd.colorCount = 99;
    // Unlike a bad position, a bad speed, life, colour count or carrying velocity does not cancel
    // the burst: the full number is emitted with usable values in their place.
    pool.emit(odd, {}, {nan, 0, 0});
    ASSERT_EQ(pool.alive(), static_cast<std::size_t>(odd.count));
    // A NaN or negative step is ignored as a whole, so the ages below are still exactly 0.
    pool.step(nan);
    pool.step(-1);
    for (const auto& p : pool.slots())
        if (p.alive) {
            // One NaN or infinite part makes the whole sum non-finite, so a single check covers
            // all three.
            EXPECT_TRUE(std::isfinite(p.position.x + p.velocity.x + p.size()));
            EXPECT_EQ(p.age, 0);
        }
    pool.setEnabled(false);
    EXPECT_EQ(pool.alive(), 0u) << "switched off, what flies is gone";
    pool.emit(ParticleBurst::coinSparkle(), {});
    EXPECT_EQ(pool.alive(), 0u);
}

TEST(ParticlePool, CarriedParticlesFlyOnWithWhatSetThemOff) {
    Particles still, carried;
    ParticleBurst b = ParticleBurst::coinSparkle();
    // Gravity and drag are off so that the carried velocity of 10 stays constant: 10 steps of 0.02
    // s make 0.2 s and a lead of 2 along z.
    b.gravity = 0;
    b.drag = 0;
    still.emit(b, {});
    carried.emit(b, {}, {0, 0, 10});
    for (int i = 0; i < 10; ++i) {
        still.step(0.02f);
        carried.step(0.02f);
    }
    // Comparing slot by slot works because two fresh pools give the same burst the same slots and
    // the same chances.
    for (std::size_t i = 0; i < Particles::kCapacity; ++i) {
        if (!still.slots()[i].alive) continue;
        EXPECT_NEAR(carried.slots()[i].position.z - still.slots()[i].position.z, 2, 1e-3f);
    }
}

// The run's pool ages with the game's time, draws no chances from the game's generator (the
// same seed gives the same draws with or without particles) and is emptied by a scene load.
TEST(RunParticles, AgeWithScaledTimeLeaveTheGamesChancesAloneAndEndWithTheScene) {
    auto engine = [] {
        Engine::Options o;
        o.seed = 7;
        return std::make_unique<Engine>(std::move(o));
    };
    auto with = engine(), without = engine();
    Particles& pool = Particles::of(*with);
    EXPECT_EQ(&Particles::of(*with), &pool);
    pool.emit(ParticleBurst::confetti(), {});
    // Both engines go through the same frames, so the burst is the only thing that sets their
    // random draws apart, if anything does.
    for (Engine* e : {with.get(), without.get()}) {
        e->clock().setTimeScale(0);
        e->runFrames(500);
    }
    EXPECT_EQ(pool.alive(), static_cast<std::size_t>(ParticleBurst::confetti().count))
        << "stands still while the game is paused";
    for (Engine* e : {with.get(), without.get()}) {
        e->clock().setTimeScale(1);
        e->runFrames(60 * 4);
    }
    EXPECT_EQ(pool.alive(), 0u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(with->random().range(0, 1000000), without->random().range(0, 1000000));

    with->catalogue().add(
        {"Next", 0, {}, [](Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; }});
    // The pool was empty again after the frames above, so it needs a fresh burst for the scene
    // load to clear.
    pool.emit(ParticleBurst::confetti(), {});
    ASSERT_TRUE(with->loadScene("Next"));
    EXPECT_EQ(pool.alive(), 0u) << "the last scene's particles do not fly on in the next";
}

}  // namespace
}  // namespace ts
