#pragma once
// The phone's back key (Escape in the window) on a menu screen: it presses the back or close
// button of the innermost open panel, as the player's finger would. The scene lists its panels
// from the innermost out, each with the button that leaves it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class BackKey : public Component {
  public:
    /// Presses the button of the first listed panel that shows; nothing when none shows.
    void Back();

    /// Panels, innermost first.
    std::vector<Ref<SceneObject>> panels;
    /// The button that leaves each panel, by the same index.
    std::vector<Ref<SceneObject>> buttons;

  protected:
    void onFrame() override;
};

}  // namespace ts
