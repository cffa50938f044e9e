#pragma once
// The countdown of a riding scene: counts the remaining time down in scaled time, shows it as
// "mm : ss", and when less than a second is left ends the attempt of the running mode (its
// failure panel, controls off, time scale 0, own sound off). It leaves the controller's paused
// flag alone, so the scene must put the session controller before the Timer: the controller's
// per-frame step then runs first and the time-out's time scale of 0 stands for the frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class Label;
class SceneObject;

class Timer : public Component {
  public:
    /// The countdown of the running scene in this engine run; empty when there is none.
    static Ref<Timer>& instance(Engine& engine);
    /// A time in seconds as the label shows it: "00 : 45", "01 : 01"; 0 or less reads "00 : 00".
    static std::string timeLabel(float seconds);

    /// Puts `TimetoDisplay` seconds into `timeText`, which warns (CountdownPulse) in the last
    /// seconds.
    void DisplayTime(float TimetoDisplay);

    // Configured fields (and state), in declaration order.
    /// Seconds left; the time pick-up adds to it.
    float Tvalue = 45;
    /// Shows the remaining time.
    Ref<Label> timeText;
    /// Holds the countdown's audio source, switched off at the time-out.
    Ref<SceneObject> sound;

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    void timeOut();
};

}  // namespace ts
