#include "engine/scene/Camera.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::Camera> reg{"Camera", [](ts::TypeBuilder<ts::Camera>& t) {
    t.field("fieldOfView", &ts::Camera::fieldOfView);
}};
}  // namespace
