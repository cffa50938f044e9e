#pragma once
// Placement of a scene object: local position and rotation relative to its parent.
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace ts {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    /// World position.
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation.
    Quat rotation() const;
    void setRotation(Quat world);
    /// World rotation as Euler degrees in [0, 360).
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localEulerAngles() const { return localRotation_.euler(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::fromEuler(degrees); }

    /// Turns by Euler degrees about the object's own axes (z, then x, then y).
    void rotateLocal(Vec3 degrees) { setLocalRotation(localRotation_ * Quat::fromEuler(degrees)); }
    /// Unit axes of the object in world space.
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }

  private:
    const Transform* parentTransform() const;
    SceneObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
};

}  // namespace ts
