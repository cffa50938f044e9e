#pragma once
// An on/off switch on a canvas that reports each change of its state.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ts {

class Toggle : public Component {
  public:
    /// Sets the state; onValueChanged runs only when the state actually changes.
    void setIsOn(bool on);
    /// Flips the state if the toggle may be clicked (active, enabled, interactable); returns
    /// whether it did.
    bool click();

    /// The state; a scene sets it without running onValueChanged.
    bool isOn = false;
    bool interactable = true;
    /// Runs after every change of isOn made through setIsOn or click; read isOn for the state.
    Event onValueChanged;
};

}  // namespace ts
