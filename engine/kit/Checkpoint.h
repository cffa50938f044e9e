#pragma once
// A gate on the route that a crashed rider is put back at: the bicycle riding into its trigger
// volume (a collider with `trigger` on the same object) marks it passed, and from then on a crash
// or the rider's call for a put-back stands him again here instead of further back. Passing a
// gate again, or an earlier one, changes nothing: the furthest gate passed holds.
#include "engine/core/Component.h"

namespace ts {

class Checkpoint : public Component {
  public:
    // ---- state, for scripts and the HUD
    /// The bicycle has ridden through it in this run of the scene.
    bool passed = false;

  protected:
    void onEnter(const Contact& contact) override;
};

}  // namespace ts
