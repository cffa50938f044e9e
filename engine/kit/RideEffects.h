#pragma once
// What a ride shows beyond the models: dust where a wheel lands (more and wider the harder the
// landing) and behind a skidding tyre, a burst of dirt at a crash, and a shake of the view on a
// hard landing (growing with its force) and at a crash; and the confetti of a finish. It only
// watches its bicycle and writes to the run's particles and camera shake, which nothing in the
// ride reads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace ts {

class Bicycle;
class Engine;

class RideEffects : public Component {
  public:
    /// Falling speed of a landing (m/s) from which the view shakes, and at which it shakes most.
    static constexpr float kShakeLanding = 5.5f;
    static constexpr float kFullShakeLanding = 12;
    /// Falling speed of a landing (m/s) too soft to raise dust, and of one that raises the most.
    static constexpr float kDustLanding = 1.5f;
    static constexpr float kFullDustLanding = 10;
    /// Puffs per second behind a skidding tyre.
    static constexpr float kSkidPuffs = 30;

    /// Strength 0..1 the view shakes with after a landing at `speed` m/s of falling (0: none).
    static float landingShake(float speed);
    /// The confetti of a finish: a burst at `at` (world) and a shower over the way ahead of the
    /// bicycle on "rigid_bike", which rides on into it.
    static void celebrate(Engine& engine, Vec3 at);

    /// The bicycle it watches; empty: the one on "rigid_bike".
    Ref<Bicycle> bicycle;

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void landed();
    void crashed();
    // Where that wheel meets the ground, in the world.
    Vec3 contact(const Bicycle& bike, bool front) const;

    // Per tyre (rear, front): skidding last frame, and puffs owed.
    bool skidding_[2] = {false, false};
    float skidClock_[2] = {0, 0};
};

}  // namespace ts
