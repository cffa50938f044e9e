/*
 * Drives a bicycle through its controls and transform, then checks where the side camera stands
 * relative to it and when it is the current camera. The fixture wires the control hub to the
 * bicycle and the rear camera to the side camera, and stores the side view as chosen, so a test
 * only changes what it is about before running frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Camera.h"
#include "game/save/PrefKeys.h"
#include "game/session/SideCamera.h"

namespace ts {
namespace {

// A bicycle rolling along its own forward axis (no track), the rear camera it is drawn from,
// and the side camera standing in for it, at 60 frames a second.
class SideView : public ::testing::Test {
  protected:
    SideView()
        : hubObject(engine.createObject(ControlHub::kObjectName)),
          hub(hubObject.add<ControlHub>()),
          bikeObject(engine.createObject(Bicycle::kBodyName)),
          bike(bikeObject.add<Bicycle>()),
          rearObject(engine.createObject("CameraRig")),
          rear(rearObject.add<Camera>()),
          sideObject(engine.createObject("SideCamera")),
          side(sideObject.add<SideCamera>()),
          sideCamera(sideObject.add<Camera>()) {
        engine.clock().setVirtualDelta(1.0 / 60);
        bike.controls = &hub;
        bike.topSpeed = 8;
        side.rear = &rear;
        sideCamera.depth = 1;
        engine.prefs().setInt(keys::RideCamera, 1);
    }
    // Rounds to the nearest whole frame, so 0.1 s is 6 frames and 1.0 / 60 is one; truncating
    // could drop a frame.
    void seconds(double s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }
    /// Camera position relative to the bicycle.
    Vec3 offset() const {
        return sideObject.transform().position() - bikeObject.transform().position();
    }

    Engine engine;
    SceneObject& hubObject;
    ControlHub& hub;
    SceneObject& bikeObject;
    Bicycle& bike;
    SceneObject& rearObject;
    Camera& rear;
    SceneObject& sideObject;
    SideCamera& side;
    Camera& sideCamera;
};

// The cases share one engine, so they also cover leaving the side view after it was drawn. A
// stored 7 must act like 0, and hiding the rear camera takes the side view away even with 1
// stored.
TEST_F(SideView, StandsInForTheRearCameraOnlyWhenChosen) {
    const struct {
        int stored;
        bool rearShown;
        bool sideDrawn;
    } cases[] = {{1, true, true}, {0, true, false}, {7, true, false}, {1, false, false}};
    for (const auto& c : cases) {
        engine.prefs().setInt(keys::RideCamera, c.stored);
        rearObject.setActive(c.rearShown);
        seconds(0.1);
        EXPECT_EQ(Camera::current(engine) == &sideCamera, c.sideDrawn)
            << "stored " << c.stored << ", rear shown " << c.rearShown;
        if (c.rearShown && !c.sideDrawn) {
            EXPECT_EQ(Camera::current(engine), &rear);
        }
    }
}

TEST_F(SideView, LooksAcrossTheWayFromTheRightAndAheadOfTheBicycle) {
    // Heading along +x: its right-hand side is towards -z.
    bikeObject.transform().setEulerAngles({0, 90, 0});
    seconds(0.5);
    const Vec3 still = offset();
    EXPECT_NEAR(still.x, 0, 1e-3);
    EXPECT_NEAR(-still.z, side.distance, 1e-3);
    // The tolerance leaves room for looking down from above: forward z stays over 0.95 up to a
    // tilt of about 18 degrees.
    EXPECT_GT(still.y, 0);
    // Looking at the bicycle: the camera's forward axis points back across the way.
    EXPECT_NEAR(sideObject.transform().forward().z, 1, 0.05);

    hub.vertical = 1;
    seconds(4);
    const Vec3 riding = offset();
    EXPECT_GT(riding.x, 2) << "the view leads in the direction of travel";
    EXPECT_GT(-riding.z, side.distance + 2) << "and backs away with speed";

    bike.reversed = true;
    seconds(4);
    EXPECT_LT(offset().x, -1) << "riding backwards it leads the other way";
}

// The turn is made in one step from a settled heading of 0. A camera copying the bicycle's heading
// would read 90 after one frame; instead it must be part-way after 25 frames and within a degree
// three seconds later.
TEST_F(SideView, SwingsRoundATurnInsteadOfCuttingToIt) {
    seconds(0.5);
    bikeObject.transform().setEulerAngles({0, 90, 0});
    seconds(1.0 / 60);
    EXPECT_LT(side.heading, 10);
    seconds(0.4);
    EXPECT_GT(side.heading, 20);
    EXPECT_LT(side.heading, 80);
    seconds(3);
    EXPECT_NEAR(side.heading, 90, 1);
}

TEST_F(SideView, TakesAPutBackAtOnceAndStandsStillWhilePaused) {
    seconds(0.5);
    bikeObject.transform().setPosition({0, 0, 60});
    seconds(1.0 / 60);
    // Heading 0 faces +z, so the right-hand side is +x. One frame after the 60 unit jump the
    // resting offset must already be back, which a camera easing after the position would miss.
    EXPECT_NEAR(offset().x, side.distance, 1e-3);
    EXPECT_NEAR(offset().z, 0, 1e-3);

    hub.vertical = 1;
    seconds(1);
    const Vec3 before = sideObject.transform().position();
    // Frames go on running at time scale 0; the second of riding before it gives the pause some
    // motion to stop.
    engine.clock().setTimeScale(0);
    seconds(1);
    const Vec3 after = sideObject.transform().position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.z, before.z);
}

}  // namespace
}  // namespace ts
