/*
 * Flips or sets a switch, with clicks going through setIsOn so that both ways notify alike.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeBuilder.h"

namespace ts {

void Toggle::setIsOn(bool on) {
    if (isOn == on) return;
    // Stored before the event runs, so listeners read the new state, and one that sets the same
    // value again returns at once.
    isOn = on;
    onValueChanged.invoke();
}

bool Toggle::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    setIsOn(!isOn);
    return true;
}

}  // namespace ts

namespace {
const ts::Registration<ts::Toggle> toggleRegistration{
    "Toggle", [](ts::TypeBuilder<ts::Toggle>& t) {
        t.field("isOn", &ts::Toggle::isOn)
            .field("interactable", &ts::Toggle::interactable)
            .field("onValueChanged", &ts::Toggle::onValueChanged)
            .op("SetIsOn", &ts::Toggle::setIsOn);
    }};
}  // namespace
