// A bicycle moved without its physics (a ghost): its wheels roll as far as it goes, turning the
// crank of its look as the riding bicycle's does, and a jump turns nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/RollingWheels.h"

namespace ts {
namespace {

struct Coasting {
    Engine engine;
    SceneObject& body = engine.createObject("Ghost");
    RollingWheels& rolling = body.add<RollingWheels>();
    SceneObject& frame = body.adoptChild(std::make_unique<SceneObject>(engine, "Frame"));
    SceneObject& front = body.adoptChild(std::make_unique<SceneObject>(engine, "FrontWheel"));
    SceneObject& rear = body.adoptChild(std::make_unique<SceneObject>(engine, "RearWheel"));
    BicycleLook& look = frame.add<BicycleLook>();

    Coasting() {
        frame.transform().setLocalPosition({0, 0.6f, 0});
        for (SceneObject* w : {&front, &rear}) {
            w->transform().setLocalPosition({0, 0.34f, w == &front ? 0.525f : -0.525f});
            w->transform().setLocalEulerAngles({0, 0, 90});
        }
        rolling.frontWheel = look.frontWheel = &front;
        rolling.rearWheel = look.rearWheel = &rear;
        // Heading off at an angle, nose up a little: the roll is along the bicycle, not an axis.
        body.transform().setPosition({2, 1, 5});
        body.transform().setEulerAngles({-8, 35, 0});
        engine.runFrame();
    }
    // Moves `metres` along the bicycle, one frame.
    void roll(float metres) {
        body.transform().setPosition(body.transform().position() +
                                     body.transform().forward() * metres);
        engine.runFrame();
    }
};

constexpr float kWholeTurn = 2 * std::numbers::pi_v<float>;

float turnBetween(float from, float to) {
    return std::remainder(to - from, kWholeTurn);
}

TEST(RollingWheels, TurnAsFarAsTheBicycleRollsAndTheCrankFollowsThroughItsGear) {
    Coasting c;
    const float crank = c.look.crank();
    const float turn = c.rolling.turn();
    float rolled = 0;
    for (int i = 0; i < 150; ++i) {
        c.roll(0.08f);
        rolled += 0.08f;
    }
    EXPECT_NEAR(turnBetween(turn, c.rolling.turn()), std::remainder(rolled / 0.34f, kWholeTurn),
                1e-3f);
    EXPECT_NEAR(turnBetween(crank, c.look.crank()),
                std::remainder(rolled / 0.34f / 2.6f, kWholeTurn), 2e-3f)
        << "the crank turns forwards with the wheels it is geared to";
    // Both wheels turn alike, about their axles.
    const Quat f = c.front.transform().localRotation(), r = c.rear.transform().localRotation();
    EXPECT_NEAR(std::abs(f.w * r.w + f.x * r.x + f.y * r.y + f.z * r.z), 1, 1e-5f);
    for (int i = 0; i < 150; ++i) c.roll(-0.08f);
    EXPECT_NEAR(turnBetween(turn, c.rolling.turn()), 0, 1e-3f) << "rolled back, turned back";
    EXPECT_NEAR(turnBetween(crank, c.look.crank()), 0, 2e-3f);
}

TEST(RollingWheels, AJumpTurnsNothing) {
    Coasting c;
    c.roll(0.1f);
    const float turn = c.rolling.turn();
    const float crank = c.look.crank();
    c.roll(-30);  // put back at a checkpoint far behind
    c.roll(40);
    EXPECT_EQ(c.rolling.turn(), turn);
    EXPECT_EQ(c.look.crank(), crank);
    // A pose that is not a number (a damaged recording) is a jump as well, and the wheels roll
    // on from the next good one.
    const Vec3 at = c.body.transform().position();
    c.body.transform().setPosition({std::nanf(""), at.y, at.z});
    c.engine.runFrame();
    c.body.transform().setPosition(at);
    c.engine.runFrame();
    EXPECT_EQ(c.rolling.turn(), turn);
    c.roll(0.1f);
    EXPECT_NEAR(turnBetween(turn, c.rolling.turn()), 0.1f / 0.34f, 1e-3f);
}

}  // namespace
}  // namespace ts
