/*
 * Drops, skids and crashes a bicycle on the flat track and checks the dust and camera shake that
 * follow. The fixture adds the effects, then a landing listener of its own that records both
 * readings at the moment of touchdown, and drop() turns those records into one result per fall.
 * The emitted count is a running total, so tests compare it before and after, while the alive
 * count and the shake must fall back to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FlatTrackRide.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/RideEffects.h"
#include "engine/physics/Track.h"
#include "engine/scene/CameraShake.h"
#include "engine/scene/Particles.h"

namespace ts {
namespace {

// A bicycle with its effects on a flat track.
class Effects : public FlatTrackRide {
  protected:
    Effects() {
        bicycleObject().add<RideEffects>();
        // These frames have to come before the listener below is added: they let the effects
        // start, and a landing while the bicycle settles is not counted.
        engine.runFrames(30);
        // After the effects' own listener, which joins at their start.
        bike->onLanding.addListener([this] {
            ++landings;
            // Both values are taken inside the callback because the shake fades in the frames that
            // follow.
            emittedAtLanding = particles().emitted();
            shakeAtLanding = shake().strength();
        });
    }
    Particles& particles() { return Particles::of(engine); }
    CameraShake& shake() { return CameraShake::of(engine); }
    // Dropped from `height` metres: the particles and the shake of its landing.
    struct Landing {
        std::uint64_t particles;
        float shake;
        float speed;
    };
    // Lifts the bicycle from where it stands and runs frames until the landing count changes,
    // giving up after 200 frames (4 s). The particle figure is the difference from the total
    // before the lift, so earlier drops don't count.
    Landing drop(float height) {
        engine.runFrames(60);  // whatever came before has died out
        const std::uint64_t before = particles().emitted();
        const int seen = landings;
        SceneObject& o = bike->object();
        o.transform().setPosition(o.transform().position() + Vec3{0, height, 0});
        for (int i = 0; i < 200 && landings == seen; ++i) engine.runFrame();
        EXPECT_GT(landings, seen) << "it lands";
        return {emittedAtLanding - before, shakeAtLanding, bike->landingSpeed};
    }

    int landings = 0;
    std::uint64_t emittedAtLanding = 0;
    float shakeAtLanding = 0;
};

TEST(RideEffectShake, OnlyHardLandingsShakeTheViewAndHarderOnesMore) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(RideEffects::landingShake(2), 0);
    // The threshold itself already shakes; just below it there is nothing. The strength is capped
    // at 1, and NaN gives 0.
    EXPECT_EQ(RideEffects::landingShake(RideEffects::kShakeLanding - 0.1f), 0);
    EXPECT_GT(RideEffects::landingShake(RideEffects::kShakeLanding), 0);
    EXPECT_GT(RideEffects::landingShake(10), RideEffects::landingShake(7));
    EXPECT_EQ(RideEffects::landingShake(40), 1);
    EXPECT_EQ(RideEffects::landingShake(nan), 0);
}

TEST_F(Effects, LandingsRaiseDustAtTheWheelsByTheirForceAndHardOnesShake) {
    // The declarations run left to right, so the big drop comes last and its fresh dust is what
    // the loop below examines.
    const Landing soft = drop(0.6f), fall = drop(2.5f), big = drop(6);
    EXPECT_GT(soft.particles, 0u);
    EXPECT_GT(fall.particles, soft.particles);
    EXPECT_GT(big.particles, fall.particles);
    EXPECT_EQ(soft.shake, 0) << "landing at " << soft.speed << " m/s";
    EXPECT_EQ(fall.shake, RideEffects::landingShake(fall.speed));
    EXPECT_GT(big.shake, 0) << "landing at " << big.speed << " m/s";
    // The dust is on the ground by the wheels, not up at the frame.
    const Vec3 at = bike->transform().position();
    // At 0.02 s a frame, the age limit keeps only dust from the last few steps, before it has
    // drifted far from where it was raised.
    for (const auto& p : particles().slots())
        if (p.alive && p.age < 0.05f) {
            EXPECT_LT(p.position.y - at.y, 0.3f);
            EXPECT_LT(std::fabs(p.position.z - at.z), 1.5f);
        }
    engine.runFrames(100);
    EXPECT_EQ(particles().alive(), 0u) << "and it settles";
    EXPECT_EQ(shake().strength(), 0);
}

TEST_F(Effects, ASkiddingTyreLeavesDustUntilItGrips) {
    hub->vertical = 1;
    engine.runFrames(250);
    const std::uint64_t riding = particles().emitted();
    EXPECT_EQ(riding, 0u) << "plain riding raises nothing";
    hub->vertical = -1;
    int skidFrames = 0;
    for (int i = 0; i < 250; ++i) {
        engine.runFrame();
        skidFrames += bike->skidding(false);
    }
    ASSERT_GT(skidFrames, 5);
    // Asks for more than one particle per three skidding frames: 30 such frames need more than 10.
    EXPECT_GT(particles().emitted(), riding + static_cast<std::uint64_t>(skidFrames / 3));
    // The bicycle must really have stopped, or the standing check below would measure a moving
    // one.
    ASSERT_NEAR(bike->speed, 0, 0.1f);
    const std::uint64_t stopped = particles().emitted();
    engine.runFrames(50);
    EXPECT_EQ(particles().emitted(), stopped) << "standing still raises nothing more";
}

TEST_F(Effects, ACrashThrowsDirtAndShakesTheView) {
    // Raising the event directly reaches the effects without a real crash. No frame runs before
    // the next checks, so the burst and the shake are read before they age.
    bike->onCrash.invoke();
    EXPECT_GE(particles().alive(), static_cast<std::size_t>(ParticleBurst::crashDebris().count));
    EXPECT_GT(shake().strength(), 0.5f);
    engine.runFrames(100);
    EXPECT_EQ(particles().alive(), 0u);
    EXPECT_EQ(shake().strength(), 0);
}

}  // namespace
}  // namespace ts
