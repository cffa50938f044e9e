#pragma once
// Weak handle to a scene object or component: reads empty once its target is removed, never
// dangles.
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"

namespace ts {

/// Base of everything a Ref can point at; the token dies with the target's removal.
class Trackable {
  public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    /// True until the engine has removed this target.
    bool isAlive() const { return static_cast<bool>(life_); }

  protected:
    /// Cuts every Ref to this target; called by the engine at removal.
    void endLife() { life_.reset(); }

  private:
    template <class T>
    friend class Ref;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

/// Non-owning reference that checks its target's liveness on every access.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Refers to `target` (may be null).
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Trackable*>(target)->life_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null once it has been removed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    /// The target, which must still be there: test the Ref first where it may not be.
    T& operator*() const {
        T* target = get();
        TS_ASSERT(target);
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    /// Points at nothing from now on.
    void reset() { *this = Ref(); }

  private:
    std::weak_ptr<char> life_;
    T* ptr_ = nullptr;
};

}  // namespace ts
