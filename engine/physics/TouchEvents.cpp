/*
 * Sends solid touches and trigger entries through one filter, which runs the configured event if
 * the other object's tag fits and `once` is not spent.
 */
#include "engine/physics/TouchEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

bool TouchEvents::matches(const SceneObject* other) const {
    return other && (tag.empty() || other->tag() == tag);
}

void TouchEvents::onTouch(const Contact& contact) {
    fire(contact);
}
void TouchEvents::onEnter(const Contact& contact) {
    fire(contact);
}

void TouchEvents::fire(const Contact& contact) {
    if (!matches(contact.other) || (once && fired_)) return;
    // Set before the event runs, so a handler that leads back here already finds `once` spent.
    fired_ = true;
    touched.invoke();
}

}  // namespace ts

namespace {
const ts::Registration<ts::TouchEvents> touchEventsRegistration{
    "TouchEvents", [](ts::TypeBuilder<ts::TouchEvents>& t) {
        t.field("tag", &ts::TouchEvents::tag)
            .field("onTouch", &ts::TouchEvents::touched)
            .field("once", &ts::TouchEvents::once);
    }};
}  // namespace
