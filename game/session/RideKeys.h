#pragma once
// The keys of a ride, as the window and scripts press them: Escape is the phone's back key (it
// pauses the ride, resumes it from the pause panel, and leaves for the main menu from an end
// panel), P pauses and resumes. A lost focus pauses through pauseRunningRide. Keys come from
// the engine's Input, so a scripted key and a key of the window do the same.
#include <span>

#include "engine/core/Component.h"
#include "engine/services/Key.h"

namespace ts {

class Engine;

class RideKeys : public Component {
  public:
    /// What one key does to the running ride.
    struct Binding {
        Key key;
        void (*press)(Engine& engine);
    };
    /// The keys a ride answers, in the order they are checked.
    static std::span<const Binding> bindings();

    /// Pauses the running ride through its controller, unless it is paused already or shows an
    /// end panel; false when nothing was paused (or there is no ride).
    static bool pauseRunningRide(Engine& engine);
    /// Resumes the running ride from its pause panel; false when no pause panel shows.
    static bool resumeRunningRide(Engine& engine);
    /// The back key: pause, resume from the pause panel, or the main menu from an end panel.
    static void back(Engine& engine);
    /// P: pause, or resume from the pause panel.
    static void togglePause(Engine& engine);

  protected:
    void onFrame() override;
};

}  // namespace ts
