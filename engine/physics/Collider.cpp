/*
 * Activation only records the collider, whose shape is built at the next physics step;
 * deactivation destroys that shape at once.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace ts {

void Collider::onActivate() {
    PhysicsWorld::of(engine()).add(*this);
}

void Collider::onDeactivate() {
    PhysicsWorld::of(engine()).remove(*this);
}

}  // namespace ts
