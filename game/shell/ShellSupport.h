#pragma once
// What the shell's components share: their single-instance slots (one per class and engine run),
// null-safe scene edits and the coin and percentage arithmetic of the shell's labels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ts::shell {

template <class T>
struct Slot {
    Ref<T> live;
};

/// The class-wide reference of T in this engine run.
template <class T>
Ref<T>& slot(Engine& engine) {
    return engine.state<Slot<T>>().live;
}

/// The registered T when it and its object are still alive and not marked for removal, else null.
template <class T>
T* live(Engine& engine) {
    T* t = slot<T>(engine).get();
    return t && !t->isDestroyed() && !t->object().isDestroyed() ? t : nullptr;
}

/// Null-safe activation of a referenced object.
inline void setActive(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

/// Null-safe activation of every entry.
inline void setActiveAll(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const auto& o : objects) setActive(o, on);
}

/// `balance - price` held within the 32-bit range.
std::int32_t spendCoins(std::int32_t balance, std::int32_t price);

/// A load progress as the loading labels show it: progress × 100 in single precision, truncated
/// toward zero, then "%" ("57%" for 0.57).
std::string percentText(float progress);

}  // namespace ts::shell
