#pragma once
// A level's own time: put on a level object, it sets the running scene's countdown to `seconds`
// when the level is switched on, so each level can be given a fair time. Without one the
// countdown keeps the value the scene configured.
#include "engine/core/Component.h"

namespace ts {

class Timer;

class TimeAllowance : public Component {
  public:
    /// Whether `value` can be a level's time: finite and at least one second (a countdown
    /// below one second fails the ride at once).
    static bool usable(float value);

    /// The countdown's seconds while this level is played.
    float seconds = 45;

  protected:
    void onActivate() override;
    void onStart() override;
    void onFrame() override;

  private:
    // The level can be switched on before the scene's Timer exists (both made at load, the level
    // first); then the time is set as soon as the Timer is there, before it has counted.
    void applyTo(Timer& timer);
    Timer* liveTimer();
    bool pending_ = false;
};

}  // namespace ts
