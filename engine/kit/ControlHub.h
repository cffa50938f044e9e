#pragma once
// The riding controls of the bicycle kit: the rider's forward/back and lean input, as the
// keyboard (Up/W pedal, Down/S brake, Left/A lean back, Right/D lean forward), the on-screen hold
// buttons, a script or the riding bot set it. The kit places it on "gameScenario".
//
// Keys and buttons take over the input while one of them is held and set it back to 0 when the
// last is let go; while none is held the fields keep what a script or the bot wrote.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Button;

class ControlHub : public Component {
  public:
    /// Name of the scene object the kit puts its control hub on.
    static constexpr const char* kObjectName = "gameScenario";

    /// `vertical` held within -1..1 (a NaN reads as 0).
    float verticalInput() const;
    /// `horizontal` held within -1..1 (a NaN reads as 0).
    float horizontalInput() const;
    /// Reads the keyboard and the hold buttons now (the hub does so each frame and step).
    void poll();

    /// Forward (+1: pedal) to backward (-1: brake) riding input.
    float vertical = 0;
    /// Lean forward (+1) to lean back (-1).
    float horizontal = 0;
    /// On-screen hold buttons; a held one (Button.pressed, on an active object) counts as its key.
    Ref<Button> pedal;
    Ref<Button> brake;
    Ref<Button> leanBack;
    Ref<Button> leanForward;
    /// Whether the arrow keys and W/A/S/D drive the input.
    bool keyboard = true;

  protected:
    void onFrame() override;
    void onPhysicsStep() override;

  private:
    bool holdingVertical_ = false;
    bool holdingHorizontal_ = false;
};

}  // namespace ts
