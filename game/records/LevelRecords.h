#pragma once
// Each level's medal and best time under its button in a level list: put beside the list's
// manager, it adds a small medal and the best ride time below every button of `container`
// (child i is level i of `mode`), from the record of the course the level was last ridden on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace ts {

class SceneObject;

class LevelRecords : public Component {
  public:
    /// Where the records stand under a button, in reference pixels on the theme's spacing
    /// grid: the gap below the button, and each record's offset from the button's middle and
    /// its size.
    static constexpr float kGapBelow = 5;
    static constexpr float kTimeOffset = 15, kMedalOffset = -50;
    static constexpr Vec2 kTimeSize{110, 25}, kMedalSize{25, 30};

    /// The mode the list opens ("LevelMode").
    std::string mode;
    /// The grid of level buttons.
    Ref<SceneObject> container;

  protected:
    void onStart() override;
};

}  // namespace ts
