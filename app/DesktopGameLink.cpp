/*
 * Finds the game's components by registered type name and works on them through their type
 * information, reading fields as JSON and invoking operations by name. Pausing and pressing the
 * direction toggle keep no state between calls. The riding keys do: each object remembers the last
 * axis values it handed to the control hub and writes only changes.
 */
#include "app/DesktopGameLink.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/kit/ControlHub.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"

namespace ts {
namespace {

// The first active and enabled component of the registered type `name`, in scene order.
Component* firstOfType(Engine& engine, const char* name) {
    const TypeInfo* type = TypeRegistry::global().find(name);
    if (!type) return nullptr;
    for (Component* c : engine.findComponents<Component>())
        if (c->isActiveAndEnabled() && type->isInstance(*c)) return c;
    return nullptr;
}

}  // namespace

// The first controller found that has the operation decides. If it is paused already, the later
// names are not tried.
bool DesktopGameLink::pauseActiveMode(Engine& engine) {
    for (const char* name : kModeControllers)
        if (Component* c = firstOfType(engine, name); c && c->hasOperation("PauseGame")) {
            // Paused already (or behind the opening instructions): a second pause would only
            // ask for one more interstitial.
            const FieldInfo* paused = c->type() ? c->type()->field("GamePaused") : nullptr;
            // Comparing with JSON true means that a missing field or a value of another type
            // counts as not paused.
            if (paused && paused->get(*c) == nlohmann::json(true)) return false;
            Engine::CallScope scope(engine);
            return c->invoke("PauseGame");
        }
    return false;
}

bool DesktopGameLink::pressDirectionToggle(Engine& engine) {
    Component* toggle = firstOfType(engine, kDirectionToggle);
    if (!toggle || !toggle->type()) return false;
    // The fields hold scene paths as text. A field that is missing, is not text or leads to no
    // active object is passed over, and the loop ends at the first click, since that click may
    // bring up the other button.
    for (const char* field : {"button1", "button2"}) {
        const FieldInfo* f = toggle->type()->field(field);
        if (!f) continue;
        const nlohmann::json path = f->get(*toggle);
        if (!path.is_string()) continue;
        SceneObject* o = engine.findPath(path.get<std::string>());
        Button* b = o && o->activeInHierarchy() ? o->get<Button>() : nullptr;
        if (b && b->canClick()) {
            Engine::CallScope scope(engine);
            return b->click();
        }
    }
    return false;
}

bool DesktopGameLink::applyRidingKeys(Engine& engine, const Input& input) {
    auto held = [&](Key a, Key b) { return input.isHeld(a) || input.isHeld(b); };
    // Each axis is -1, 0 or 1. Up and W together still give 1, and Up with S cancels to 0.
    const float vertical = float(held(Key::Up, Key::W)) - float(held(Key::Down, Key::S));
    const float horizontal = float(held(Key::Right, Key::D)) - float(held(Key::Left, Key::A));
    if (vertical == vertical_ && horizontal == horizontal_) return true;
    SceneObject* o = engine.find(ControlHub::kObjectName);
    ControlHub* hub = o ? o->get<ControlHub>() : nullptr;
    // Returning before the new values are stored keeps the change pending, so the next call tries
    // again.
    if (!hub) return false;
    // Axes are written separately: when only steering changes, a vertical value set by another
    // control survives.
    if (vertical != vertical_) hub->vertical = vertical;
    if (horizontal != horizontal_) hub->horizontal = horizontal;
    vertical_ = vertical;
    horizontal_ = horizontal;
    return true;
}

}  // namespace ts
