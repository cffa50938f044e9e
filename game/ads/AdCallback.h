#pragma once
// Ad network callbacks run inside the main loop's hand-off queue, where an exception would end
// the whole frame. Each one the ad components subscribe goes through whileAlive: it runs only
// while its component is still there, and a failure inside it becomes a log line.
#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace ts {

/// A callable that runs `fn(owner, args...)` while `owner` lives and logs what it throws.
template <class C, class F>
auto whileAlive(C& owner, F fn) {
    return [ref = Ref<C>(&owner), fn = std::move(fn)](auto&&... args) {
        C* self = ref.get();
        if (!self) return;
        try {
            fn(*self, std::forward<decltype(args)>(args)...);
        } catch (const std::exception& e) {
            self->engine().log().info(e.what());
        }
    };
}

}  // namespace ts
