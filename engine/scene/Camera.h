#pragma once
// A view into the 3D scene from its object's position and rotation. Front ends draw from the
// active and enabled camera of the highest depth; of equal depths the first in scene order, so a
// cut-scene camera with a higher depth takes over while it is switched on.
#include "engine/core/Component.h"

namespace ts {

class Engine;

class Camera : public Component {
  public:
    /// The camera front ends draw from now; null when none is active and enabled.
    static Camera* current(const Engine& engine);

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    /// Precedence among active cameras: the highest is drawn.
    int depth = 0;
};

}  // namespace ts
