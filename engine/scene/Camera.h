#pragma once
// A view into the 3D scene from its object's position and rotation; front ends draw from the
// first active and enabled camera.
#include "engine/core/Component.h"

namespace ts {

class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
};

}  // namespace ts
