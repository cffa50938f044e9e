#include "engine/kit/RollingWheels.h"

#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace ts {
namespace {

// Further than any bicycle rides in a frame (13.5 m/s for a tenth of a second is 1.4 m).
constexpr float kMostRollPerFrame = 2.5f;

}  // namespace

void RollingWheels::onFrame() {
    const Vec3 at = transform().position();
    if (!started_) {
        // The wheels' own turn at the start is their rest, as the riding bicycle keeps it.
        if (SceneObject* w = frontWheel.get()) frontBase_ = w->transform().localRotation();
        if (SceneObject* w = rearWheel.get()) rearBase_ = w->transform().localRotation();
        started_ = true;
        last_ = at;
        return;
    }
    if (at == last_) return;  // standing still (a ghost waiting at the start, or at its end)
    const Vec3 moved = at - last_;
    last_ = at;
    if (moved.length() > kMostRollPerFrame || !(wheelRadius > 0)) return;
    // A pose that is not a number (a damaged recording) would make the turn one for good.
    const float roll = moved.dot(transform().forward()) / wheelRadius;
    if (!std::isfinite(roll)) return;
    turn_ = std::fmod(turn_ + roll, 2 * kPi);
    turnWheel(frontWheel.get(), frontBase_);
    turnWheel(rearWheel.get(), rearBase_);
}

void RollingWheels::turnWheel(SceneObject* wheel, Quat base) const {
    // About the bicycle's right axis, rolling forwards a positive turn, as the riding one does.
    if (wheel)
        wheel->transform().setLocalRotation(Quat::angleAxis(-turn_ * kRadToDeg, {1, 0, 0}) * base);
}

}  // namespace ts

namespace {
const ts::Registration<ts::RollingWheels> rollingWheelsRegistration{
    "RollingWheels", [](ts::TypeBuilder<ts::RollingWheels>& t) {
        t.field("frontWheel", &ts::RollingWheels::frontWheel)
            .field("rearWheel", &ts::RollingWheels::rearWheel)
            .field("wheelRadius", &ts::RollingWheels::wheelRadius);
    }};
}  // namespace
