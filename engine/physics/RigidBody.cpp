/*
 * Ties a body's membership in its engine's physics world to activation, so it is simulated only
 * while active, and registers its settings by name.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {

void RigidBody::onActivate() {
    PhysicsWorld::of(engine()).add(*this);
}

void RigidBody::onDeactivate() {
    // Needed on each deactivation, since the world would otherwise keep a body that is no longer
    // active.
    PhysicsWorld::of(engine()).remove(*this);
}

}  // namespace ts

namespace {
const ts::Registration<ts::RigidBody> rigidBodyRegistration{
    "RigidBody", [](ts::TypeBuilder<ts::RigidBody>& t) {
        t.field("freezeRotation", &ts::RigidBody::freezeRotation)
            .field("isKinematic", &ts::RigidBody::isKinematic)
            .field("velocity", &ts::RigidBody::velocity)
            .field("mass", &ts::RigidBody::mass);
    }};
}  // namespace
