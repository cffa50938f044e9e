#pragma once
// The hazard of the adventure ride: when the bicycle (tag "cycle") touches it, the adventure
// controller shows its failure panel, stops time and pauses. It stays in place and reacts again
// to later touches; it does not look at the scene's name.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class advfail : public Component {
  public:
    /// Written on every failing touch.
    static constexpr std::string_view kFailLine = "OKASYY";

    // Configured fields, in declaration order.
    /// Holds an audio source that is switched off on failure.
    Ref<SceneObject> sound;

  protected:
    void onTouch(const Contact& contact) override;
};

}  // namespace ts
