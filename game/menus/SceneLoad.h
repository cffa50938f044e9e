#pragma once
// A button's way home: loads the main menu by its build index.
#include "engine/core/Component.h"

namespace ts {

class SceneLoad : public Component {
  public:
    /// Loads build index 1 ("MainMenu Scene") at the end of this frame.
    void LoadScene();
};

}  // namespace ts
