#pragma once
// Turns a bicycle's wheel objects as far as its object rolls forwards, for a bicycle that moves
// without its physics (a ghost riding the poses of a recorded ride), so its wheels, and the crank
// of a BicycleLook geared to them, go round as a riding bicycle's do. A move too long for one
// frame (a put-back, a restart) is a jump and turns nothing.
#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace ts {

class SceneObject;

class RollingWheels : public Component {
  public:
    Ref<SceneObject> frontWheel;
    Ref<SceneObject> rearWheel;
    /// Metres from hub to tyre.
    float wheelRadius = 0.34f;

    /// Radians the wheels have turned forwards, within one turn.
    float turn() const { return turn_; }

  protected:
    void onFrame() override;

  private:
    void turnWheel(SceneObject* wheel, Quat base) const;

    bool started_ = false;
    Vec3 last_;
    Quat frontBase_, rearBase_;
    float turn_ = 0;
};

}  // namespace ts
