/*
 * Moves a component through its hooks as it is switched on and off, and hands its routines,
 * delayed calls and named operations to the scheduler or the type's operation table. The flags
 * created_, activated_ and started_ keep hooks from repeating or losing their partner. activate
 * only queues onStart; the engine sets started_ when it works through that queue.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace ts {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "?"; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Outside the world or on an inactive object only the flag changes and no hook runs.
    if (!object_ || !object_->inWorld() || !object_->activeInHierarchy() || destroyed_) return;
    Engine::CallScope scope(engine());
    engine().markOrderDirty();
    if (on) {
        if (!created_) {
            // Set before the call, so an onCreate that switches the component off and on again
            // does not run twice.
            created_ = true;
            onCreate();
        }
        // onCreate may have switched it off again, or its object.
        if (enabled_ && !destroyed_ && object_->activeInHierarchy()) activate();
    } else {
        deactivate();
    }
}

void Component::activate() {
    if (activated_) return;
    // Set ahead of the hook, so an onActivate that disables its own component still gets the
    // matching onDeactivate.
    activated_ = true;
    onActivate();
    // A component that just disabled itself is queued too; the engine tests enabled_ again before
    // onStart, and a later activation queues it anew.
    if (!started_ && !destroyed_) engine().queueStart(*this);
}

void Component::deactivate() {
    if (!activated_) return;
    activated_ = false;
    onDeactivate();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    // A routine cannot run on an inactive object: it would be ended at once.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) return 0;
    Engine::CallScope scope(engine());
    return engine().scheduler().start(*this, std::move(routine), engine().clock());
}

RoutineId Component::startCalledRoutine(Routine routine) {
    if (!object_ || destroyed_) return 0;
    if (object_->activeInHierarchy()) return startRoutine(std::move(routine));
    Engine::CallScope scope(engine());
    const RoutineId id = engine().scheduler().start(*this, std::move(routine), engine().clock());
    // start has already run the routine up to its first wait, so stopping it here cuts off only
    // what follows.
    engine().scheduler().stop(id);
    return 0;
}

void Component::stopRoutine(RoutineId id) { engine().scheduler().stop(id); }
void Component::stopAllRoutines() { engine().scheduler().stopAll(*this); }

void Component::invokeLater(std::string op, double seconds) {
    engine().scheduler().invokeLater(*this, std::move(op), seconds, engine().clock());
}

void Component::cancelInvokes(std::string_view op) { engine().scheduler().cancelInvokes(*this, op); }

bool Component::hasOperation(std::string_view op) const {
    return type_ && type_->operation(op) != nullptr;
}

namespace {
ArgKind kindOf(const Arg& a) {
    // Must keep the order of the alternatives in Arg, since index() picks the entry: a float has
    // index 2 and gives ArgKind::Float.
    constexpr ArgKind kinds[] = {ArgKind::None, ArgKind::Int, ArgKind::Float, ArgKind::Bool,
                                 ArgKind::String};
    return kinds[a.index()];
}
}  // namespace

bool Component::invoke(std::string_view op, const Arg& arg) {
    const OperationInfo* info = type_ ? type_->operation(op) : nullptr;
    if (!info) {
        engine().log().error(fmt::format("no operation {} on {} of \"{}\"", op, typeName(),
                                        object_->path()));
        return false;
    }
    Arg given = arg;
    // Only int widens to float, 3 becoming 3.0f; a 2.5f given to an Int operation is refused
    // below.
    if (info->arg == ArgKind::Float && std::holds_alternative<int>(arg))
        given = static_cast<float>(std::get<int>(arg));
    if (kindOf(given) != info->arg) {
        engine().log().error(fmt::format("operation {} of {} on \"{}\" takes {}, given {}", op,
                                        typeName(), object_->path(), argKindName(info->arg),
                                        argKindName(kindOf(arg))));
        return false;
    }
    Engine::CallScope scope(engine());
    info->invoke(*this, given);
    return true;
}

void Component::dropHook(Hook h) {
    // Clears one bit: hooks_ starts at 7, and dropping kLate (2) leaves 5.
    hooks_ &= static_cast<std::uint8_t>(~h);
    if (object_) engine().markOrderDirty();
}

// Reached when a type has no override; an override that calls this base version gives up the hook
// as well.
void Component::onFrame() { dropHook(kFrame); }
void Component::onLateFrame() { dropHook(kLate); }
void Component::onPhysicsStep() { dropHook(kPhysics); }

}  // namespace ts
