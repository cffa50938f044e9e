#pragma once
// A configured event: operations bound in the scene, plus listeners added by code at run time.
#include <functional>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Ref.h"

namespace ts {

class Component;
struct OperationInfo;

class Event {
  public:
    /// One bound operation on a component of the scene.
    struct Binding {
        Ref<Component> target;
        const OperationInfo* op = nullptr;
        Arg arg;
    };

    /// Runs every binding whose component is still there, then every listener, in order.
    void invoke() const;
    /// Adds a listener that lives as long as `owner` does (it is skipped once `owner` is removed).
    void addListener(Component& owner, std::function<void()> fn);
    /// Adds a listener with no owner (it lives as long as the event).
    void addListener(std::function<void()> fn);
    void removeAllListeners() { listeners_.clear(); }
    void addBinding(Binding b) { bindings_.push_back(std::move(b)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::size_t listenerCount() const { return listeners_.size(); }

  private:
    struct Listener {
        Ref<Component> owner;
        bool owned = false;
        std::function<void()> fn;
    };
    std::vector<Binding> bindings_;
    std::vector<Listener> listeners_;
};

}  // namespace ts
