#pragma once
// A box-shaped collider, axis-aligned in its object's own axes.
#include "engine/physics/Collider.h"

namespace ts {

class BoxCollider : public Collider {
  public:
    /// Full edge lengths along the object's x, y and z axes, in metres.
    Vec3 size{1, 1, 1};
};

}  // namespace ts
