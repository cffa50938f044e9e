#pragma once
// The bicycle selection's stat bars: while the menu shows a bicycle, its SPEED, GRIP and JUMP
// bars are filled from the numbers it rides with (its BicycleModel), so what the menu promises
// is what the ride does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Image;
class SceneObject;

class BicycleStats : public Component {
  public:
    /// The bicycles' looks in the menu, one shown at a time, each carrying a BicycleModel.
    std::vector<Ref<SceneObject>> models;
    Ref<Image> speed;
    Ref<Image> grip;
    Ref<Image> jump;

  protected:
    void onFrame() override;
};

}  // namespace ts
