/*
 * Runs the camera rig's component frame by frame in a bare engine and compares the camera's lens,
 * heading, position and roll with values worked out by hand. The fixture builds the bicycle, the
 * control hub and two cameras; each test then sets the target's pose or the hub's input, steps one
 * frame of known length and reads the result. All easing depends on that frame length, so the
 * expected numbers hold only for the step given beside them. The component does its set-up in its
 * first frame, which is why several tests take one step before they set anything.
 */
#include "game/session/camSwitcher.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Camera.h"
#include "engine/physics/RigidBody.h"

namespace ts {
namespace {

// The bicycle's body, the kit's control hub and the camera rig, with the orbit camera beside it.
class CameraRig : public ::testing::Test {
protected:
    // Only the two cameras are assigned by hand. The bicycle and the hub get the names the kit
    // defines for them and are left for the component to find.
    CameraRig()
        : bike(engine.createObject(Bicycle::kBodyName)),
          hubObject(engine.createObject(ControlHub::kObjectName)),
          hub(hubObject.add<ControlHub>()),
          rig(engine.createObject("CameraRig")),
          rear(rig.add<Camera>()),
          orbitObject(engine.createObject("OrbitCamera")),
          orbit(orbitObject.add<Camera>()),
          body(rig.add<RigidBody>()),
          cam(rig.add<camSwitcher>()) {
        cam.backCamera = &rear;
        cam.aroundCamera = &orbit;
    }

    /// Runs one frame of `dt` seconds of scaled time.
    void step(double dt) {
        // Has to be set before the frame runs, as that frame is the one to use it.
        engine.clock().setVirtualDelta(dt);
        engine.runFrame();
    }
    float yaw() const { return rig.transform().eulerAngles().y; }

    // Stays the first member: members are initialised in the order of declaration, and all the
    // references below are taken from objects this engine creates.
    Engine engine;
    SceneObject& bike;
    SceneObject& hubObject;
    ControlHub& hub;
    SceneObject& rig;
    Camera& rear;
    SceneObject& orbitObject;
    Camera& orbit;
    RigidBody& body;
    camSwitcher& cam;
};

TEST_F(CameraRig, SetUpFindsTheKitAndUsesOnlyTheRearCamera) {
    step(0.02);
    EXPECT_EQ(cam.cameraTarget.get(), &bike);
    EXPECT_EQ(cam.ctrlHub.get(), &hubObject);
    EXPECT_EQ(cam.outsideControls.get(), &hub);
    EXPECT_EQ(cam.currentCamera.get(), &rear);
    EXPECT_TRUE(rear.enabled());
    EXPECT_FALSE(orbit.enabled());
    // The orbit camera is off twice over: the component is disabled and its object is inactive.
    EXPECT_FALSE(orbitObject.activeSelf());
    EXPECT_TRUE(body.freezeRotation);
}

TEST_F(CameraRig, FieldOfViewFollowsTheInputWithinItsLimits) {
    // Each case is one step of 0.1 s, in which full input is worth 2 degrees and the drift 1. The
    // order is input, limits, drift: 80 with full input goes to 82 and drifts back to 81, while 85
    // goes to 87, is cut to 85 and ends at 84.
    const struct {
        float from, input, to;
    } cases[] = {
        {70, 0, 69},      // drifts back towards 60 at 10 degrees per second
        {55, 0, 56},      // ... from either side
        {60, 0, 60},      // and rests there
        {70, 0.5f, 70},   // half input against the drift
        {80, 1, 81},      // pushing forward widens it
        {85, 1, 84},      // capped at 85 before the drift
        {50, -1, 51},     // and floored at 50
        {59.5f, 0, 59.5f},  // crossing 60 on the way up is taken back at once
        {80, 5, 81},      // input beyond full counts as full
    };
    // Gets the set-up over with before the first case writes its own field of view.
    step(0.02);
    for (const auto& c : cases) {
        rear.fieldOfView = c.from;
        hub.vertical = c.input;
        step(0.1);
        EXPECT_NEAR(rear.fieldOfView, c.to, 1e-4f) << "from " << c.from << " input " << c.input;
    }
}

TEST_F(CameraRig, FieldOfViewNeverLeavesFiftyToEightyFive) {
    step(0.02);
    for (float input : {1.f, -1.f}) {
        hub.vertical = input;
        // 300 steps make 15 s. Even against the drift, full input moves 10 degrees per second, so
        // the 35 degrees between the limits are crossed early and the rest of the loop presses
        // against the limit.
        for (int i = 0; i < 300; ++i) {
            step(0.05);
            ASSERT_GE(rear.fieldOfView, 50.f);
            ASSERT_LE(rear.fieldOfView, 85.f);
        }
    }
    hub.vertical = 0;
    rear.fieldOfView = 70;
    for (int i = 0; i < 50; ++i) step(0.02);  // one second
    EXPECT_NEAR(rear.fieldOfView, 60.f, 1e-3f);
}

TEST_F(CameraRig, HeadingTurnsTheShortWayWithALag) {
    // The fraction covered in a step is three times its length, so 0.1 s covers 30 %. From 10 to
    // 350 the short way is -20 degrees, of which 30 % is -6, giving 4.
    const struct {
        float from, target;
        double dt;
        float to;
    } cases[] = {
        {350, 10, 0.1, 356},  // 20 degrees the short way, 30 % of it
        {10, 350, 0.1, 4},
        {100, 200, 0.1, 130},
        {0, 90, 0.5, 90},     // a fraction of 1.5 is held at 1
        {45, 45, 0.1, 45},
    };
    for (const auto& c : cases) {
        rig.transform().setEulerAngles({15, c.from, 0});
        bike.transform().setEulerAngles({0, c.target, 0});
        step(c.dt);
        // The remainder compares angles on the circle, so a heading just below 360 counts as close
        // to 0.
        EXPECT_NEAR(std::remainder(yaw() - c.to, 360.f), 0.f, 1e-3f)
            << c.from << " -> " << c.target;
    }
}

TEST_F(CameraRig, StaysExactlyDistBehindWhileHeightLags) {
    const struct {
        Vec3 target;
        float heading;
        float camHeight;
    } cases[] = {
        {{0, 0, 0}, 0, 0},
        {{5, 2, -3}, 90, 10},
        {{-4, -1, 7}, 225, -2},
    };
    for (const auto& c : cases) {
        bike.transform().setPosition(c.target);
        bike.transform().setEulerAngles({0, c.heading, 0});
        // The rig already has the target's heading, so the heading lag plays no part and the
        // expected direction is exact.
        rig.transform().setEulerAngles({15, c.heading, 0});
        // The rig starts at the origin in x and z whatever the target's place, which shows that
        // the horizontal distance is set outright and only the height is eased. In the second case
        // the height goes from 10 towards 3.5 and reaches 8.7.
        rig.transform().setPosition({0, c.camHeight, 0});
        step(0.1);
        const Vec3 p = rig.transform().position();
        const Vec3 behind = c.target - p;
        EXPECT_NEAR(std::hypot(behind.x, behind.z), cam.dist, 1e-4f);
        // Behind means against the heading.
        const float rad = c.heading * 3.14159265f / 180.f;
        EXPECT_NEAR(behind.x, std::sin(rad) * cam.dist, 1e-3f);
        EXPECT_NEAR(behind.z, std::cos(rad) * cam.dist, 1e-3f);
        // 20 % of the way towards the target's height plus `height`.
        EXPECT_NEAR(p.y, c.camHeight + (c.target.y + 1.5f - c.camHeight) * 0.2f, 1e-4f);
        EXPECT_NEAR(rig.transform().eulerAngles().x, 15.f, 1e-2f);
    }
}

TEST_F(CameraRig, RollsWithATenthOfTheLean) {
    // The order of the cases matters: the upright one expects -3 only because 330 came before it.
    // Leans above 180 count as negative, so 200 is -160 and gives -16.
    const struct {
        float lean, roll;
    } cases[] = {
        {30, 3},
        {330, -3},
        {0, -3},    // upright keeps the last roll
        {90, 9},
        {200, -16},
    };
    step(0.02);
    for (const auto& c : cases) {
        bike.transform().setEulerAngles({0, 0, c.lean});
        step(0.02);
        EXPECT_NEAR(cam.currentTargetAngle, c.roll, 1e-3f) << "lean " << c.lean;
        EXPECT_NEAR(std::remainder(rig.transform().eulerAngles().z - c.roll, 360.f), 0.f, 1e-2f);
    }
}

TEST_F(CameraRig, StandsStillAtTimeScaleZero) {
    bike.transform().setEulerAngles({0, 90, 0});
    // One step of 0.02 s covers only 6 % of the turn to 90 degrees, so the rig still has far to go
    // and any movement at time scale zero would show.
    step(0.02);
    engine.clock().setTimeScale(0);
    step(0.02);
    const Vec3 p = rig.transform().position();
    const float y = yaw();
    // With time running, both the drift from 70 and the full input would change this value.
    rear.fieldOfView = 70;
    hub.vertical = 1;
    for (int i = 0; i < 10; ++i) step(0.02);
    const Vec3 q = rig.transform().position();
    EXPECT_NEAR((q - p).length(), 0.f, 1e-4f);
    EXPECT_NEAR(yaw(), y, 1e-3f);
    EXPECT_EQ(rear.fieldOfView, 70);
}

TEST(CameraRigSetUp, WithoutTheKitTheRigStaysAndSaysWhy) {
    Engine engine;
    std::vector<std::string> lines;
    engine.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
    SceneObject& rig = engine.createObject("CameraRig");
    Camera& rear = rig.add<Camera>();
    rig.add<camSwitcher>().backCamera = &rear;
    rig.transform().setPosition({1, 2, 3});
    engine.runFrames(3);
    EXPECT_EQ(rig.transform().position(), (Vec3{1, 2, 3}));
    // Three frames but two lines, so the reasons are not repeated in every frame.
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace ts
