#pragma once
// The finish line: on the bicycle's arrival it stops the clock for the moment, shows its
// celebration (and throws confetti), schedules the running controller's completion 1.5 s of
// scaled time later and removes its own box collider so that it reacts only once. In level mode
// only the bicycle (tag "cycle") counts; in the challenge and adventure scenes any touching body
// does.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class finish : public Component {
  public:
    /// Scaled seconds from arrival to the controller's GameSuccess.
    static constexpr double kSuccessDelay = 1.5;
    /// Written on every arrival.
    static constexpr std::string_view kArrivalLine = "function working";

    // Configured fields, in declaration order.
    /// The celebration effect, activated on arrival.
    Ref<SceneObject> finishparticle;
    /// Holds an audio source that is switched off on arrival.
    Ref<SceneObject> sound;

  protected:
    void onTouch(const Contact& contact) override;

  private:
    template <class X>
    void arrive(X& controller);
};

}  // namespace ts
