#pragma once
// A body moved by the physics world. For now it only carries its settings; the physics
// world gives it behaviour.
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace ts {

class RigidBody : public Component {
public:
    /// Contacts never turn the body.
    bool freezeRotation = false;
    /// Moved by code only, never by forces or contacts.
    bool isKinematic = false;
    /// Metres per second, in world space.
    Vec3 velocity;
};

}  // namespace ts
