#pragma once
// Surface settings for the colliders on its object, read when their shapes are made: grip,
// bounce, and whether a solid shape reports touches without pushing anything (a finish line the
// rider crosses, a pick-up ridden through).
#include "engine/core/Component.h"

namespace ts {

class ColliderOptions : public Component {
  public:
    /// Grip, 0 (ice) and up; Box2D mixes two shapes' grips by their geometric mean.
    float friction = 0.6f;
    /// Share of the speed kept in a bounce, 0 to 1.
    float bounciness = 0;
    /// Touches are reported but nothing is pushed apart.
    bool passThrough = false;
};

}  // namespace ts
