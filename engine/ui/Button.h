#pragma once
// A clickable area on a canvas: runs its click listeners when it may be clicked.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ts {

class Button : public Component {
  public:
    /// True when a click would run: the object active in the hierarchy, this component enabled
    /// and the button interactable.
    bool canClick() const;
    /// Runs onClick (bindings, then listeners, in order) if the button can be clicked; returns
    /// whether it ran. A click that cannot run changes nothing.
    bool click();

    /// Bound operations and code listeners run by a click.
    Event onClick;
    bool interactable = true;
    /// Held down by a pointer right now; set by front ends for drawing, never by a click.
    bool pressed = false;
    /// Under the mouse right now (and clickable); set by front ends for drawing, like pressed.
    bool hovered = false;

  protected:
    void onDeactivate() override;
};

}  // namespace ts
