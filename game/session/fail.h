#pragma once
// A hazard of the level and challenge tracks: ends the attempt with the failure panel, stops
// time, pauses the controller and removes itself. In level mode only the bicycle (tag "cycle")
// counts; in the challenge scene any touching body does. The adventure scene uses advfail.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class fail : public Component {
  public:
    /// Written when the bicycle fails in level mode (the leading space belongs to it).
    static constexpr std::string_view kLevelFailLine = " ok";

    // Configured fields, in declaration order.
    /// Holds an audio source that is switched off on failure.
    Ref<SceneObject> sound;

  protected:
    void onTouch(const Contact& contact) override;

  private:
    template <class X>
    void failOn(X& controller);
};

}  // namespace ts
