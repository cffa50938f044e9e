/*
 * Places the camera rig behind the bicycle on each frame. onStart looks up the bicycle and the
 * control hub once; onFrame then forces the rear camera on, adjusts its field of view from the
 * hub's vertical input and moves the rig from the bicycle's position and angles. A missing hub
 * counts as zero input. A missing bicycle leaves the rig where it is, while the field of view
 * still changes.
 */
#include "game/session/camSwitcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Camera.h"

namespace ts {
namespace {

float clamp01(float t) {
    return std::clamp(t, 0.f, 1.f);
}

// Interpolates headings the short way round: 350 -> 10 turns through 20 degrees, not 340.
float lerpAngle(float from, float to, float t) {
    // fmod keeps the sign of the difference, so a negative rest is first raised by 360 and the
    // long way round is cut afterwards: 10 -> 350 gives 340, then -20. An exact half turn stays at
    // +180.
    float d = std::fmod(to - from, 360.f);
    if (d < 0) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return from + d * clamp01(t);
}

}  // namespace

void camSwitcher::onStart() {
    Engine& e = engine();
    SceneObject* bike = e.find(Bicycle::kBodyName);
    cameraTarget = bike;
    ctrlHub = e.find(ControlHub::kObjectName);
    outsideControls = ctrlHub ? ctrlHub->get<ControlHub>() : nullptr;
    if (!bike)
        e.log().info(
            "camSwitcher: the scene has no active object \"rigid_bike\"; the camera stays put");
    if (!outsideControls)
        e.log().info(
            "camSwitcher: no ControlHub on an active object \"gameScenario\"; the view gets no "
            "input");
    if (backCamera) backCamera->setEnabled(true);
    if (aroundCamera) aroundCamera->setEnabled(false);
    currentCamera = backCamera;
    // onFrame writes the rig's rotation itself, so a rigid body on the same object must not turn
    // it as well.
    if (auto* body = object().get<RigidBody>()) body->freezeRotation = true;
    if (bike) currentTargetAngle = bike->transform().eulerAngles().z;
}

void camSwitcher::useRearCamera() {
    if (backCamera) {
        backCamera->setEnabled(true);
        backCamera->object().setActive(true);
    }
    if (aroundCamera) {
        aroundCamera->setEnabled(false);
        aroundCamera->object().setActive(false);
    }
    currentCamera = backCamera;
}

void camSwitcher::onFrame() {
    const float dt = static_cast<float>(engine().clock().delta());
    useRearCamera();

    if (Camera* cam = backCamera.get()) {
        float v = outsideControls ? outsideControls->verticalInput() : 0.f;
        // Push and drift add up: at full input and dt 0.02, 60 rises by 0.4 to 60.4 and then
        // drifts back by 0.2 to 60.2, a net 10 degrees per second.
        float f = cam->fieldOfView + v * kFovPush * dt;
        f = std::clamp(f, kFovMin, kFovMax);
        if (f < kFovRest) f += kFovDrift * dt;
        if (f > kFovRest) f -= kFovDrift * dt;
        cam->fieldOfView = f;
    }

    SceneObject* target = cameraTarget.get();
    if (!target) return;
    Transform& rig = transform();
    const Vec3 targetPos = target->transform().position();
    const Vec3 targetEuler = target->transform().eulerAngles();

    // At dt 0.02 the rig covers 0.06 of the remaining turn and 0.04 of the height gap. Both
    // fractions are capped at 1, so a long frame lands on the target instead of overshooting it.
    const float yaw = lerpAngle(rig.eulerAngles().y, targetEuler.y, kHeadingLag * dt);
    const float h = std::lerp(rig.position().y, targetPos.y + height, clamp01(kHeightLag * dt));

    // Subtracting the turned forward axis puts the rig behind the target: with yaw 0 and dist 3
    // its z is the target's z minus 3.
    Vec3 back = Quat::angleAxis(yaw, {0, 1, 0}).rotate({0, 0, 1}) * dist;
    Vec3 pos = targetPos - back;
    pos.y = h;
    rig.setPosition(pos);

    // The lean is read back in 0..360; fold it to a signed angle. Upright (0) or upside down
    // (180) gives no side to lean to, so the roll is left as it was.
    const float z = targetEuler.z;
    // A lean of 20 gives a roll of 2; 350, which is 10 to the other side, gives -1.
    if (z > 0 && z < 180)
        currentTargetAngle = z / 10.f;
    else if (z > 180)
        currentTargetAngle = (360.f - z) / -10.f;

    rig.setRotation(Quat::fromEuler({height * 10.f, yaw, currentTargetAngle}));
}

}  // namespace ts

namespace {
const ts::Registration<ts::camSwitcher> camSwitcherRegistration{
    "camSwitcher", [](ts::TypeBuilder<ts::camSwitcher>& t) {
        using C = ts::camSwitcher;
        t.field("backCamera", &C::backCamera)
            .field("aroundCamera", &C::aroundCamera)
            .field("cameraTarget", &C::cameraTarget)
            .field("currentCamera", &C::currentCamera)
            .field("dist", &C::dist)
            .field("height", &C::height)
            .field("distance", &C::distance)
            .field("xSpeed", &C::xSpeed)
            .field("ySpeed", &C::ySpeed)
            .field("yMinLimit", &C::yMinLimit)
            .field("yMaxLimit", &C::yMaxLimit)
            .field("distanceMin", &C::distanceMin)
            .field("distanceMax", &C::distanceMax)
            .field("x", &C::x)
            .field("y", &C::y)
            .field("smoothTime", &C::smoothTime)
            .field("xSmooth", &C::xSmooth)
            .field("ySmooth", &C::ySmooth)
            .field("xVelocity", &C::xVelocity)
            .field("yVelocity", &C::yVelocity)
            .field("currentTargetAngle", &C::currentTargetAngle)
            .field("ctrlHub", &C::ctrlHub)
            .field("outsideControls", &C::outsideControls);
    }};
}  // namespace
