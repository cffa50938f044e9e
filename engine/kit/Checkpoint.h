#pragma once
// A gate on the route that a crashed rider is put back at: the bicycle riding into its trigger
// volume (a collider with `trigger` on the same object) marks it passed, and from then on a crash
// or the rider's call for a put-back stands him again here instead of further back. Passing a
// gate again, or an earlier one, changes nothing: the furthest gate passed holds.
#include <cstdint>

#include "engine/core/Component.h"

namespace ts {

class Checkpoint : public Component {
  public:
    /// Rides into any gate in this run so far (the same gate again counts again), for the
    /// engine's life: whoever keeps the figure sees at a glance whether a gate was passed since.
    static const std::uint64_t& passes(Engine& engine);

    // ---- state, for scripts and the HUD
    /// The bicycle has ridden through it in this run of the scene.
    bool passed = false;

  protected:
    void onEnter(const Contact& contact) override;
};

}  // namespace ts
