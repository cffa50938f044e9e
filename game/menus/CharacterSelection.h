#pragma once
// A self-contained rider chooser built from its own children: steps through them, stores the
// pick under "CharacterSelected" and starts level mode. No prices, no locks, no sounds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class CharacterSelection : public Component {
  public:
    /// Shows the previous child, wrapping from the first to the last.
    void ToggleLeft();
    /// Shows the next child, wrapping from the last to the first.
    void ToggleRight();
    /// Stores the shown position under "CharacterSelected" and loads "Level Mode" at once.
    void Confirm();

    // State, filled when the chooser first runs.
    /// The direct children of this object, in order.
    std::vector<Ref<SceneObject>> characterList;
    /// Position of the child shown.
    int index = 0;

  protected:
    void onStart() override;
};

}  // namespace ts
