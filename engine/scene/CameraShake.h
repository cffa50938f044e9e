#pragma once
// A short shake of the view after a blow (a hard landing, a crash): an offset the 3D view adds to
// whichever camera it draws from, after the camera's own placement, so no camera's pose and no
// camera rule is touched by it. One per run, reached with CameraShake::of(engine); it dies out
// within kSeconds of scaled time (standing still while the game is paused) and is cleared
// whenever a scene takes over. The wobble is a fixed mix of waves, so it draws no chances.
#include "engine/core/Vec3.h"

namespace ts {

class Engine;

class CameraShake {
  public:
    /// Scaled seconds a full-strength shake takes to die out; weaker ones end sooner.
    static constexpr float kSeconds = 0.45f;
    /// Metres the view moves at most, at full strength.
    static constexpr float kMostOffset = 0.16f;

    /// A shake stepped by hand (tests).
    CameraShake() = default;
    /// The shake of `engine`'s run, stepped by its frames and cleared at its scene loads.
    explicit CameraShake(Engine& engine);
    /// The shake of `engine`'s run, made on first use.
    static CameraShake& of(Engine& engine);

    /// Shakes with `strength` 0..1 (clamped); a weaker kick than what is left changes nothing.
    void kick(float strength);
    /// Lets `dt` scaled seconds pass.
    void step(float dt);
    void clear();

    /// Strength left, 0..1.
    float strength() const { return strength_; }
    /// Where the view stands now against the camera, in the camera's axes (x right, y up, z
    /// ahead), metres; zero once the shake has died out.
    Vec3 offset() const;

  private:
    float strength_ = 0;
    float time_ = 0;
};

}  // namespace ts
