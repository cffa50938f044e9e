/*
 * Registers the surface settings by name; the physics world reads them while building a shape, so
 * a later change waits for a rebuild.
 */
#include "engine/physics/ColliderOptions.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::ColliderOptions> colliderOptionsRegistration{
    "ColliderOptions", [](ts::TypeBuilder<ts::ColliderOptions>& t) {
        t.field("friction", &ts::ColliderOptions::friction)
            .field("bounciness", &ts::ColliderOptions::bounciness)
            .field("passThrough", &ts::ColliderOptions::passThrough);
    }};
}  // namespace
