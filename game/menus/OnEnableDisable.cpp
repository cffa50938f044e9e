#include "game/menus/OnEnableDisable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/session/SessionSteps.h"

namespace ts {

void OnEnableDisable::onActivate() {
    if (Canvas* c = canvas.get()) {
        c->renderMode = Canvas::RenderMode::Overlay;
        c->camera = SelectionCamera;
    }
    session::setActive(Guns, true);
}

// Also runs when the scene unloads, when Guns may already be on its way out: switching an
// object off that is marked for removal is harmless.
void OnEnableDisable::onDeactivate() {
    if (Canvas* c = canvas.get()) c->renderMode = Canvas::RenderMode::Overlay;
    session::setActive(Guns, false);
}

namespace {
const Registration<OnEnableDisable> onEnableDisableRegistration{
    "OnEnableDisable", [](TypeBuilder<OnEnableDisable>& t) {
        t.field("Guns", &OnEnableDisable::Guns)
            .field("canvas", &OnEnableDisable::canvas)
            .field("SelectionCamera", &OnEnableDisable::SelectionCamera);
    }};
}  // namespace

}  // namespace ts
