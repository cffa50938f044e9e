#pragma once
// A named, tagged node of the scene graph: owns its children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ts {

class Engine;

class SceneObject : public Trackable {
  public:
    /// A detached object: no hooks run until the engine puts it into the world.
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    /// Path from the scene root, e.g. "/Canvas/Complete/Reward".
    std::string path() const;

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its ancestors, and in the world.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; hooks of the affected subtree run at once.
    void setActive(bool on);
    /// Marked for removal at the end of this frame.
    bool isDestroyed() const { return destroyed_; }
    /// Kept across scene loads (set through Engine::keepAcrossLoads).
    bool isKept() const;

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t i) const {
        TS_ASSERT(i < children_.size());
        return *children_[i];
    }
    /// Direct child by name (first match), or null.
    SceneObject* findChild(std::string_view name) const;
    /// Descendant by relative path "A/B/C", or null.
    SceneObject* findPath(std::string_view relPath) const;
    /// Adds a detached object as the last child.
    SceneObject& adoptChild(std::unique_ptr<SceneObject> child);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// Attaches a component; if the object is active its onCreate/onActivate run at once.
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c);
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t i) const {
        TS_ASSERT(i < components_.size());
        return *components_[i];
    }
    /// First component of type T (or derived) on this object, not destroyed; or null.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    /// First T on this object or its descendants, depth first; inactive ones only if asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && inWorld_) return nullptr;
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first.
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && inWorld_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren(out, includeInactive);
    }

    /// Runs the operation `op` on every component that has one; routines start as routines.
    void sendMessage(std::string_view op);
    Engine& engine() const { return engine_; }
    /// True once the engine has put the object into the running world.
    bool inWorld() const { return inWorld_; }

  private:
    friend class Engine;
    // Activation changes the flags of the whole subtree first, then runs the hooks in scene
    // order, so every hook sees the final state (a parent's onCreate finds its active children).
    void propagateActivation(bool on);
    void flipActivation(bool on, std::vector<SceneObject*>& changed);
    static void runActivationHooks(const std::vector<SceneObject*>& changed, bool on);
    void runOwnHooks(bool on);
    void enterWorld(SceneObject* parent);
    void markDestroyed();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inWorld_ = false;
    bool destroyed_ = false;
    bool kept_ = false;
};

}  // namespace ts
