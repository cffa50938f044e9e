#include "engine/kit/Bicycle.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void Bicycle::onStart() {
    if (controls) return;
    if (SceneObject* hub = engine().find(ControlHub::kObjectName)) controls = hub->get<ControlHub>();
}

float Bicycle::currentSpeed() const {
    ControlHub* hub = controls.get();
    if (!hub || !std::isfinite(topSpeed)) return 0;
    float speed = topSpeed * hub->verticalInput();
    return reversed ? -speed : speed;
}

void Bicycle::onPhysicsStep() {
    float speed = currentSpeed();
    if (speed == 0) return;
    Transform& t = transform();
    t.setPosition(t.position() + t.forward() * (speed * static_cast<float>(Engine::kPhysicsStep)));
}

}  // namespace ts

namespace {
const ts::Registration<ts::Bicycle> reg{"Bicycle", [](ts::TypeBuilder<ts::Bicycle>& t) {
    t.field("reversed", &ts::Bicycle::reversed)
        .field("topSpeed", &ts::Bicycle::topSpeed)
        .field("controls", &ts::Bicycle::controls);
}};
}  // namespace
