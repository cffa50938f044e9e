#pragma once
// Shows `Guns` while its own object is active, and keeps `canvas` drawn as an overlay with the
// selection camera assigned, whichever way the object switches.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Camera;
class Canvas;
class SceneObject;

class OnEnableDisable : public Component {
  public:
    // Configured fields, in declaration order.
    Ref<SceneObject> Guns;
    Ref<Canvas> canvas;
    Ref<Camera> SelectionCamera;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace ts
