#pragma once
// Fires a configured event when a body with a given tag touches this object's collider or enters
// its trigger volume: the scene's way to make plain objects (a finish, a hazard) end a level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ts {

class TouchEvents : public Component {
  public:
    /// Whether a contact with `other` would fire (before `once` is taken into account).
    bool matches(const SceneObject* other) const;
    /// True once the event has fired at least once.
    bool fired() const { return fired_; }

    // Configured fields, in declaration order.
    /// Tag of the bodies that fire the event; empty means every body.
    std::string tag;
    /// Registered as "onTouch": run for each matching contact.
    Event touched;
    /// Fire on the first matching contact only.
    bool once = false;

  protected:
    void onTouch(const Contact& contact) override;
    void onEnter(const Contact& contact) override;

  private:
    void fire(const Contact& contact);
    bool fired_ = false;
};

}  // namespace ts
