/*
 * Registers the component under "Canvas" with its render mode, camera and sort order as fields; it
 * has no operations.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::Canvas> canvasRegistration{
    "Canvas", [](ts::TypeBuilder<ts::Canvas>& t) {
        t.field("renderMode", &ts::Canvas::renderMode)
            .field("camera", &ts::Canvas::camera)
            .field("sortOrder", &ts::Canvas::sortOrder);
    }};
}  // namespace
