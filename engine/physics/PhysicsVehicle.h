#pragma once
// A thing of several bodies that the physics world steps along with its own (the bicycle). It
// makes and owns its Box2D bodies; the world calls it around every solver step, never from
// inside Box2D's callbacks.
namespace ts {

class PhysicsWorld;

class PhysicsVehicle {
  public:
    virtual ~PhysicsVehicle() = default;
    /// Before each solver step of `dt` seconds: makes or moves its bodies, applies the controls.
    virtual void beforeStep(PhysicsWorld& world, float dt) = 0;
    /// After each solver step: reads its bodies back and notes what happened.
    virtual void afterStep(PhysicsWorld& world, float dt) = 0;
    /// Its bodies must go now: the vehicle leaves the world, or the world is being replaced.
    virtual void dropBodies(PhysicsWorld& world) = 0;
};

}  // namespace ts
