#pragma once
// Turns its object slowly about its up axis, like a model on show on a turning pedestal, in
// scaled time (a paused game stops it).
#include "engine/core/Component.h"

namespace ts {

class Turntable : public Component {
  public:
    /// Degrees a second; negative turns the other way.
    float degreesPerSecond = 20;

  protected:
    void onFrame() override;
};

}  // namespace ts
