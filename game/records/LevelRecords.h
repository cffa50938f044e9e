#pragma once
// Each level's medal and best time under its button in a level list: put beside the list's
// manager, it adds a small medal and the best ride time below every button of `container`
// (child i is level i of `mode`), from the record of the course the level was last ridden on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class LevelRecords : public Component {
  public:
    /// The mode the list opens ("LevelMode").
    std::string mode;
    /// The grid of level buttons.
    Ref<SceneObject> container;

  protected:
    void onStart() override;
};

}  // namespace ts
