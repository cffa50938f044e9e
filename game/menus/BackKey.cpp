/*
 * Checks for the key each frame and acts on the first listed panel that is active in the
 * hierarchy, so one press leaves at most one panel.
 */
#include "game/menus/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"

namespace ts {

void BackKey::Back() {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const SceneObject* panel = panels[i].get();
        if (!panel || !panel->activeInHierarchy()) continue;
        // The lists may differ in length: with three panels and two buttons, the third panel has
        // no target.
        SceneObject* target = i < buttons.size() ? buttons[i].get() : nullptr;
        Button* button = target && target->activeInHierarchy() ? target->get<Button>() : nullptr;
        if (button && button->canClick()) button->click();
        // Stops here even if nothing was clicked, so an open panel without a usable button keeps
        // the key from the panels listed after it.
        return;
    }
}

void BackKey::onFrame() {
    if (engine().input().wentDown(Key::Escape)) Back();
}

namespace {
const Registration<BackKey> backKeyRegistration{"BackKey", [](TypeBuilder<BackKey>& t) {
                                                    t.field("panels", &BackKey::panels)
                                                        .field("buttons", &BackKey::buttons)
                                                        .op("Back", &BackKey::Back);
                                                }};
}  // namespace

}  // namespace ts
