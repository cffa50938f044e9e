#pragma once
// A body moved by the physics world: the colliders on its object move with it, pushed by
// gravity and contacts, in the plane of the track's route. A body whose object carries no
// collider has nothing to collide with and is left where code puts it.
//
// Code may move the object or set `velocity` at any time; the world takes either over at its
// next step. After each step the world writes the body's pose and velocity back.
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace ts {

class RigidBody : public Component {
  public:
    /// Contacts never turn the body.
    bool freezeRotation = false;
    /// Moved by code only (and by `velocity`), never by forces or contacts.
    bool isKinematic = false;
    /// Metres per second, in world space.
    Vec3 velocity;
    /// Kilograms; 0 or less weighs it by its shapes' areas (1 kg per square metre).
    float mass = 1;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace ts
