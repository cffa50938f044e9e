/*
 * Adds a small yaw to the object's local rotation each frame and registers the component with its
 * speed as a named field.
 */
#include "engine/scene/Turntable.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void Turntable::onFrame() {
    const float step = degreesPerSecond * static_cast<float>(engine().clock().delta());
    // A NaN or infinite step would stay in the rotation, since each frame builds on the last.
    if (!std::isfinite(step) || step == 0) return;
    Transform& t = transform();
    t.setLocalRotation(Quat::angleAxis(step, {0, 1, 0}) * t.localRotation());
}

}  // namespace ts

namespace {
const ts::Registration<ts::Turntable> turntableRegistration{
    "Turntable", [](ts::TypeBuilder<ts::Turntable>& t) {
        t.field("degreesPerSecond", &ts::Turntable::degreesPerSecond);
    }};
}  // namespace
