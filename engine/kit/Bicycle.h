#pragma once
// One bicycle of the riding kit. Until the physics kit drives it, a stand-in rides it straight
// along its own forward axis, each fixed physics step, at `topSpeed` times the control hub's
// forward input (so it stands still at time scale 0), the other way round while `reversed`.
// The kit names the bicycle's body "rigid_bike" and tags it "cycle".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/kit/ControlHub.h"

namespace ts {

class Bicycle : public Component {
public:
    /// Name of the scene object that carries the bicycle's body.
    static constexpr const char* kBodyName = "rigid_bike";
    /// Tag of the bicycle's body, by which the track recognises it.
    static constexpr const char* kBodyTag = "cycle";

    /// Metres per second ridden this step: `topSpeed` times the hub's input, negated when reversed.
    float currentSpeed() const;

    /// The reverse-riding switch: while on, the bicycle is driven backwards.
    bool reversed = false;
    /// Metres per second at full forward input.
    float topSpeed = 8;
    /// The hub whose input drives it; when empty, the hub on "gameScenario" is looked up at start.
    Ref<ControlHub> controls;

protected:
    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace ts
