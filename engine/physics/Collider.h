#pragma once
// Common base of the shapes that report contacts: a body touching it, or, for a trigger volume,
// a collider entering it. The physics world reads the shapes; contacts reach the object's
// components through Engine::queueContact with the collider as `via`, so a destroyed or
// disabled collider stops reporting at once.
//
// Shapes take part in physics while they are enabled on an active object. One on an object with
// a RigidBody moves with that body; any other is fixed where its object stands (moved along when
// code moves the object). Colliders on an object that carries a bicycle are left to the bicycle,
// which makes its own shapes.
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace ts {

class Collider : public Component {
  public:
    /// Offset of the shape's centre from the object's origin, in the object's own axes (metres).
    Vec3 center;
    /// A trigger volume reports entries and blocks nothing; a solid shape reports touches.
    bool trigger = false;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace ts
