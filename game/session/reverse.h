#pragma once
// The riding screen's forwards/backwards control: one flag, the button and picture of each
// state, and the flag handed to every listed bicycle each frame (also while time stands still).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace ts {

class Bicycle;
class SceneObject;
class Toggle;

class reverse : public Component {
  public:
    /// Turns reverse riding on: shows button2 and image1, hides button1 and image2.
    void forward();
    /// Turns reverse riding off: shows button1 and image2, hides button2 and image1.
    void backward();

    // Configured fields (and state), in declaration order.
    /// The button shown while the flag is off.
    Ref<SceneObject> button1;
    /// The button shown while the flag is on.
    Ref<SceneObject> button2;
    /// The reverse-riding flag.
    bool Revers = false;
    /// Every bicycle whose reverse switch follows the flag.
    std::vector<Ref<Bicycle>> bicycle_Code;
    /// The picture shown while the flag is on.
    Ref<SceneObject> image1;
    /// The picture shown while the flag is off.
    Ref<SceneObject> image2;

  protected:
    void onFrame() override;

  private:
    // A toggle widget and a handle position that no operation reads.
    Ref<Toggle> toggle;
    Vec2 handleposition;
};

}  // namespace ts
