#pragma once
// A simple rider for tests and benchmarks: pedals, keeps the frame level with the ground under
// it (in the air: with the ground where it will land) and stops pedalling in the air. It reads
// only what a player sees — the bicycle's pose and speed and the shape of the ground ahead —
// and only writes the control hub's input, every physics step.
#include <box2d/box2d.h>

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Bicycle;
class ControlHub;
class PhysicsWorld;

class RidingBot : public Component {
  public:
    /// The bicycle it rides; when empty, the one on "rigid_bike" is looked up.
    Ref<Bicycle> bicycle;
    /// Share of full pedalling it rides with (0 to 1).
    float pedal = 1;

  protected:
    void onPhysicsStep() override;
    void onDeactivate() override;

  private:
    struct Ground {
        float height;
        float slope;  // radians, uphill positive
        bool found;
    };
    Ground groundAt(PhysicsWorld& world, float distance);
    // Slope of the ground where a ballistic flight from now would come down.
    float landingSlope(PhysicsWorld& world, b2Vec2 from, b2Vec2 velocity);
    ControlHub* hub();

    // The ground seen so far, on a 25 cm grid; fixed shapes do not move while riding.
    std::unordered_map<int, Ground> seen_;
    std::uint32_t routeVersion_ = 0;
};

}  // namespace ts
