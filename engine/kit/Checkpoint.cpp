#include "engine/kit/Checkpoint.h"

#include "engine/core/Contact.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"

namespace ts {

void Checkpoint::onEnter(const Contact& contact) {
    if (!contact.other || contact.other->tag() != Bicycle::kBodyTag) return;
    Bicycle* bike = contact.other->get<Bicycle>();
    if (!bike) return;
    passed = true;
    bike->reachCheckpoint(transform().position());
}

}  // namespace ts

namespace {
const ts::Registration<ts::Checkpoint> checkpointRegistration{
    "Checkpoint",
    [](ts::TypeBuilder<ts::Checkpoint>& t) { t.field("passed", &ts::Checkpoint::passed); }};
}  // namespace
