#pragma once
// Shows the stored rider ("SelectedCharacters") among the rider models of a riding scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class CharacterSelector : public Component {
  public:
    // Configured field, then state.
    /// One rider model per rider, in the main menu's rider order.
    std::vector<Ref<SceneObject>> characters;
    /// The rider shown.
    int currentCharacterIndex = 0;

  protected:
    void onStart() override;
};

}  // namespace ts
