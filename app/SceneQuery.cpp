/*
 * Walks the object tree to gather components of a type and lists the components of one object as
 * text. An object's own components come before those of its children, which gives the depth-first
 * order.
 */
#include "app/SceneQuery.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace ts {
namespace {

void collect(const SceneObject& o, const TypeInfo& type, std::vector<Component*>& out) {
    // A destroyed object hides its whole subtree, since the walk stops before its children.
    if (o.isDestroyed()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        // Disabled components are kept; only destroyed ones are passed over.
        if (!c.isDestroyed() && type.isInstance(c)) out.push_back(&c);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), type, out);
}

}  // namespace

std::vector<Component*> componentsOfType(const Engine& engine, const TypeInfo& type) {
    std::vector<Component*> out;
    for (auto& root : engine.roots()) collect(*root, type, out);
    return out;
}

std::string componentList(const SceneObject& object, DisabledMark mark) {
    std::string s;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        s += (s.empty() ? "" : ", ") + std::string(c.typeName()) +
             (mark == DisabledMark::Show && !c.enabled() ? " (disabled)" : "");
    }
    return s.empty() ? "none" : s;
}

}  // namespace ts
