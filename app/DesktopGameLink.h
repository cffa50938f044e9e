#pragma once
// What the desktop's keys and window events do to the game beyond the engine's Input: riding
// keys drive the bicycle kit's control hub, Space presses the direction toggle's visible
// button, a lost focus pauses the running mode (Escape and P reach the game through Input, as
// the phone's back key would). The game is reached through the type registry (type, field and
// operation names) only, never through its headers.
#include <array>

namespace ts {

class Engine;
class Input;

class DesktopGameLink {
  public:
    /// Registered names of the session controllers whose PauseGame pauses a riding mode.
    static constexpr std::array<const char*, 3> kModeControllers{"gameplay", "Chllange",
                                                                 "adventure"};
    /// Registered name of the direction toggle, and its fields holding its two buttons.
    static constexpr const char* kDirectionToggle = "reverse";

    /// Runs PauseGame on the first active session controller of a riding mode; false when
    /// there is none (a menu), it has no such operation or it is paused already. The controller
    /// itself refuses a pause over an end panel.
    static bool pauseActiveMode(Engine& engine);
    /// Clicks whichever of the direction toggle's two buttons is shown; false when there is no
    /// toggle or neither button can be clicked.
    static bool pressDirectionToggle(Engine& engine);

    /// Sets the control hub's riding input from the held keys (up or W forward, down or S
    /// back, left or A and right or D to steer) whenever that changes, so that between key
    /// changes other controls may drive the hub. False when the keys changed and there is no
    /// hub to take it (the change is then handed on once one appears).
    bool applyRidingKeys(Engine& engine, const Input& input);

  private:
    float vertical_ = 0;
    float horizontal_ = 0;
};

}  // namespace ts
