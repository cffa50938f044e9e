/*
 * Registers the component under "Animator", exposing its state as a field and setState as the
 * operation "SetState".
 */
#include "engine/ui/Animator.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::Animator> animatorRegistration{
    "Animator", [](ts::TypeBuilder<ts::Animator>& t) {
        t.field("state", &ts::Animator::state).op("SetState", &ts::Animator::setState);
    }};
}  // namespace
