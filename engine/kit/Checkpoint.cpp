/*
 * Marks a gate as passed when a bicycle's body enters it, adds to a run-wide count kept in the
 * engine, and reports the gate's position to the bicycle.
 */
#include "engine/kit/Checkpoint.h"

#include "engine/core/Contact.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"

namespace ts {
namespace {

struct GatePasses {
    std::uint64_t count = 0;
};

}  // namespace

const std::uint64_t& Checkpoint::passes(Engine& engine) {
    return engine.state<GatePasses>().count;
}

void Checkpoint::onEnter(const Contact& contact) {
    // Other objects entering the trigger are ignored.
    if (!contact.other || contact.other->tag() != Bicycle::kBodyTag) return;
    Bicycle* bike = contact.other->get<Bicycle>();
    if (!bike) return;
    passed = true;
    // Counted on each entry, even when `passed` was already true.
    ++engine().state<GatePasses>().count;
    bike->reachCheckpoint(transform().position());
}

}  // namespace ts

namespace {
const ts::Registration<ts::Checkpoint> checkpointRegistration{
    "Checkpoint",
    [](ts::TypeBuilder<ts::Checkpoint>& t) { t.field("passed", &ts::Checkpoint::passed); }};
}  // namespace
