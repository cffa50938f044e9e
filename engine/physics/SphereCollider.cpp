/*
 * Registers the ball collider by name, exposing the center and trigger it inherits from the
 * collider base beside its own radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::SphereCollider> sphereColliderRegistration{
    "SphereCollider", [](ts::TypeBuilder<ts::SphereCollider>& t) {
        t.field("center", &ts::SphereCollider::center)
            .field("trigger", &ts::SphereCollider::trigger)
            .field("radius", &ts::SphereCollider::radius);
    }};
}  // namespace
