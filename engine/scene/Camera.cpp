/*
 * Picks the camera to draw from by scanning the engine's cameras on each call, with nothing
 * cached.
 */
#include "engine/scene/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

Camera* Camera::current(const Engine& engine) {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera on a tie: depths 0, 5, 5 give the second.
    for (Camera* c : engine.findComponents<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

namespace {
const Registration<Camera> cameraRegistration{
    "Camera", [](TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView).field("depth", &Camera::depth);
    }};
}  // namespace

}  // namespace ts
