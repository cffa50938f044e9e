#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

bool Button::canClick() const {
    return interactable && isActiveAndEnabled();
}

bool Button::click() {
    if (!canClick()) return false;
    onClick.invoke();
    return true;
}

// A button hidden while held would otherwise come back drawn as pressed.
void Button::onDeactivate() {
    pressed = false;
}

}  // namespace ts

namespace {
const ts::Registration<ts::Button> buttonRegistration{
    "Button", [](ts::TypeBuilder<ts::Button>& t) {
        t.field("onClick", &ts::Button::onClick).field("interactable", &ts::Button::interactable);
    }};
}  // namespace
