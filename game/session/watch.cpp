/*
 * Removes the stopwatch object when the bicycle touches it; other bodies have no effect, and
 * neither time nor score changes here.
 */
#include "game/session/watch.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"

namespace ts {

void watch::onTouch(const Contact& contact) {
    if (contact.other && contact.other->tag() == Bicycle::kBodyTag) engine().destroy(object());
}

}  // namespace ts

namespace {
const ts::Registration<ts::watch> watchRegistration{
    "watch", [](ts::TypeBuilder<ts::watch>& t) { t.field("stopwatch", &ts::watch::stopwatch); }};
}  // namespace
