#pragma once
// Shows, hides or flips a scene object from a button or any other configured event: the scene's
// way to close a dialog or open a panel that no game component owns.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class ActiveSwitch : public Component {
  public:
    /// Activates the switched object.
    void Show();
    /// Deactivates the switched object.
    void Hide();
    /// Activates the switched object when it is inactive (its own flag), else deactivates it.
    void Toggle();

    /// The object switched; empty: the object carrying this component. Once a target has been
    /// seen, its removal leaves the operations without effect (with one log line each) rather
    /// than switching the carrier instead.
    Ref<SceneObject> target;

  protected:
    void onCreate() override;

  private:
    SceneObject* switched();
    bool hadTarget_ = false;
};

}  // namespace ts
