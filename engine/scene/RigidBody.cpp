/*
 * Registers three fields of RigidBody under their names, so that a component in a scene document
 * can set them.
 */
#include "engine/scene/RigidBody.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::RigidBody> reg{"RigidBody", [](ts::TypeBuilder<ts::RigidBody>& t) {
    t.field("freezeRotation", &ts::RigidBody::freezeRotation)
        .field("isKinematic", &ts::RigidBody::isKinematic)
        .field("velocity", &ts::RigidBody::velocity);
}};
}  // namespace
