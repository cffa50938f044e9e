#pragma once
// A button's way into another scene by name: for scenes no game component knows how to reach
// (the template shell's menu is opened from the main menu this way).
#include <string>

#include "engine/core/Component.h"

namespace ts {

class SceneButton : public Component {
  public:
    /// Loads `scene` (a catalogue name or alias) at the end of this frame; an unknown name
    /// leaves the running scene in place and writes one log line.
    void Load();

    /// The scene to load.
    std::string scene;
};

}  // namespace ts
