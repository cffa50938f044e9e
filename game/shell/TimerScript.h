#pragma once
// A shell level's countdown: shows "Time Left: mm:ss", turns red below 10 s (and pulses in the
// last seconds, see CountdownPulse), and when the time is up raises the gameplay handler's
// extra-time offer, whose spinner fills 0.004 a frame and fails the level once it passes 0.99.
// Counting runs as a chain of one-step routines.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Label;

class TimerScript : public Component {
  public:
    /// Spinner fill added per frame while the offer is up (frames, not seconds).
    static constexpr float kSpinnerStep = 0.004f;
    /// "Time Left: " + minutes (at least two digits) + ":" + seconds (two digits); a negative time
    /// reads as 0.
    static std::string timeLabel(float seconds);

    /// One counting step as a routine; it starts its successor on this countdown.
    Routine StartCoundownTimer();
    /// Bindable switches of the two flags, for a level's own events (its finish stops the clock).
    void setStopTimer(bool on) { stopTimer = on; }
    void setStopSpinner(bool on) { stopSpinner = on; }

    // Fields, in declaration order.
    Ref<Label> timerText;
    /// Seconds left; the level model puts the level's allowance here.
    float time = 1200;
    /// Time is up (or stopped from outside): counting ends and the spinner runs.
    bool stopTimer = false;
    /// Holds the spinner where it is.
    bool stopSpinner = false;

  protected:
    void onStart() override;
    void onLateFrame() override;
};

}  // namespace ts
