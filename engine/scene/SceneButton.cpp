/*
 * Load passes the name in `scene` to the engine; the registration offers both by name, as field
 * and operation.
 */
#include "engine/scene/SceneButton.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void SceneButton::Load() {
    engine().loadScene(scene);
}

namespace {
const Registration<SceneButton> sceneButtonRegistration{
    "SceneButton", [](TypeBuilder<SceneButton>& t) {
        t.field("scene", &SceneButton::scene).op("Load", &SceneButton::Load);
    }};
}  // namespace

}  // namespace ts
