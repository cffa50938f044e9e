#pragma once
// The time pick-up of the adventure ride: the bicycle (tag "cycle") touching it adds 10 s to
// the countdown, so a countdown that has run out starts again, and 50 to the adventure
// controller's counter and the saved balance; then it removes itself.
#include "engine/core/Component.h"

namespace ts {

class particle : public Component {
  public:
    /// Seconds added to the countdown.
    static constexpr float kExtraTime = 10;

  protected:
    void onTouch(const Contact& contact) override;
};

}  // namespace ts
