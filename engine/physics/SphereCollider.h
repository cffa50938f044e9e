#pragma once
// A ball-shaped collider.
#include "engine/physics/Collider.h"

namespace ts {

class SphereCollider : public Collider {
  public:
    /// Radius in metres.
    float radius = 0.5f;
};

}  // namespace ts
