#include "engine/core/Event.h"

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

namespace ts {

void Event::invoke() const {
    // Copies, so that a handler may add listeners or rebind without breaking this walk.
    auto bindings = bindings_;
    auto listeners = listeners_;
    // A scene load asked for by one handler between frames waits until all have run.
    std::optional<Engine::CallScope> scope;
    auto hold = [&scope](const Component& c) {
        if (!scope) scope.emplace(c.engine());
    };
    for (auto& b : bindings)
        if (Component* c = b.target.get(); c && !c->isDestroyed() && b.op) {
            hold(*c);
            b.op->invoke(*c, b.arg);
        }
    for (auto& l : listeners) {
        if (!l.owned) {
            l.fn();
        } else if (Component* owner = l.owner.get()) {
            hold(*owner);
            l.fn();
        }
    }
}

void Event::addListener(Component& owner, std::function<void()> fn) {
    // Listeners of removed owners never run again; they go here rather than pile up.
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
    listeners_.push_back({Ref<Component>(owner), true, std::move(fn)});
}

void Event::addListener(std::function<void()> fn) {
    listeners_.push_back({{}, false, std::move(fn)});
}

}  // namespace ts
