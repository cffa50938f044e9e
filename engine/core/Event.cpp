#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace ts {

void Event::invoke() const {
    // Copies, so that a handler may add listeners or rebind without breaking this walk.
    auto bindings = bindings_;
    for (auto& b : bindings)
        if (Component* c = b.target.get(); c && !c->isDestroyed() && b.op) b.op->invoke(*c, b.arg);
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (!l.owned || l.owner) l.fn();
}

void Event::addListener(Component& owner, std::function<void()> fn) {
    listeners_.push_back({Ref<Component>(owner), true, std::move(fn)});
}

void Event::addListener(std::function<void()> fn) {
    listeners_.push_back({{}, false, std::move(fn)});
}

}  // namespace ts
