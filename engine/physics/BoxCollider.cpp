/*
 * Describes BoxCollider to the type builder through a namespace-scope constant, listing the
 * inherited center and trigger beside its own size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::BoxCollider> boxColliderRegistration{
    "BoxCollider", [](ts::TypeBuilder<ts::BoxCollider>& t) {
        t.field("center", &ts::BoxCollider::center)
            .field("trigger", &ts::BoxCollider::trigger)
            .field("size", &ts::BoxCollider::size);
    }};
}  // namespace
