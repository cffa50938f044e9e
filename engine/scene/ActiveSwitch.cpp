/*
 * Resolves the object to switch at the moment of each call and sets its active flag; a lost target
 * is logged and switches nothing.
 */
#include "engine/scene/ActiveSwitch.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void ActiveSwitch::onCreate() {
    // Latches a target configured at creation, so one destroyed before the first operation counts
    // as gone and not as never set. The flag is never lowered again.
    hadTarget_ = hadTarget_ || static_cast<bool>(target);
}

SceneObject* ActiveSwitch::switched() {
    if (SceneObject* t = target.get(); t && !t->isDestroyed()) {
        hadTarget_ = true;
        return t;
    }
    // Switching the carrier in a removed target's place would hide the wrong thing, often the
    // very button that was pressed.
    if (hadTarget_ || target) {
        engine().log().error(fmt::format("ActiveSwitch on {}: its target is gone, nothing switched",
                                         object().path()));
        return nullptr;
    }
    return &object();
}

void ActiveSwitch::Show() {
    if (SceneObject* o = switched()) o->setActive(true);
}

void ActiveSwitch::Hide() {
    if (SceneObject* o = switched()) o->setActive(false);
}

void ActiveSwitch::Toggle() {
    // Flips the object's own flag, so under an inactive parent it still changes what shows once
    // that parent is activated.
    if (SceneObject* o = switched()) o->setActive(!o->activeSelf());
}

namespace {
const Registration<ActiveSwitch> activeSwitchRegistration{
    "ActiveSwitch", [](TypeBuilder<ActiveSwitch>& t) {
        t.field("target", &ActiveSwitch::target)
            .op("Show", &ActiveSwitch::Show)
            .op("Hide", &ActiveSwitch::Hide)
            .op("Toggle", &ActiveSwitch::Toggle);
    }};
}  // namespace

}  // namespace ts
