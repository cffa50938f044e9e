/*
 * Manages a tree of objects: lookup by path, switching branches on and off, and attaching children
 * and components. A switch first flips the flags of the whole affected branch, then runs the
 * component hooks of the objects that changed. Attaching to an active object in the world runs
 * hooks at once, while a detached tree only stores its parts until it enters.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace ts {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

// Only the root's flag counts; one set on a child has no effect here.
bool SceneObject::isKept() const {
    const SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->kept_;
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (!inWorld_) return;
    // Under an inactive parent only the object's own flag changes; it takes effect when a later
    // flip of the parent reaches this child.
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (!parentActive) return;
    Engine::CallScope scope(engine_);
    propagateActivation(on);
}

void SceneObject::propagateActivation(bool on) {
    // The list holds parents before their children, and all flags are settled before the first
    // hook runs, so hooks see the branch in its new state.
    std::vector<SceneObject*> changed;
    flipActivation(on, changed);
    runActivationHooks(changed, on);
}

void SceneObject::flipActivation(bool on, std::vector<SceneObject*>& changed) {
    // A destroyed object can still be switched off, but not on again.
    if (activeInHierarchy_ == on || (destroyed_ && on)) return;
    activeInHierarchy_ = on;
    changed.push_back(this);
    for (auto& ch : children_)
        if (ch->activeSelf_) ch->flipActivation(on, changed);
}

void SceneObject::runActivationHooks(const std::vector<SceneObject*>& changed, bool on) {
    // Nothing is freed while hooks run (removal waits for the end of the frame and loads for
    // the outermost engine call), so the list stays valid.
    if (changed.empty()) return;
    changed.front()->engine_.markOrderDirty();
    for (SceneObject* o : changed) o->runOwnHooks(on);
}

void SceneObject::runOwnHooks(bool on) {
    // Indexed, with the size read afresh each time, because a hook may add components and so
    // reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A hook switched this object back; that switch has run the hooks it needed.
        if (activeInHierarchy_ != on) return;
        Component* c = components_[i].get();
        if (on) {
            if (c->destroyed_) continue;
            if (!c->created_) {
                c->created_ = true;
                c->onCreate();
            }
            // Tested again after onCreate, which may have disabled or destroyed the component or
            // switched the object off.
            if (c->enabled_ && !c->destroyed_ && activeInHierarchy_) c->activate();
        } else {
            c->deactivate();
            engine_.scheduler().stopAll(*c);
        }
    }
}

void SceneObject::enterWorld(SceneObject* parent) {
    parent_ = parent;
    inWorld_ = true;
    for (auto& c : components_) c->object_ = this;
    for (auto& ch : children_) ch->enterWorld(this);
}

void SceneObject::markDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) c->destroyed_ = true;
    for (auto& ch : children_) ch->markDestroyed();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "a//b/" finds the same object as "a/b", and an empty path gives this
// object. Among siblings of the same name the first one wins.
SceneObject* SceneObject::findPath(std::string_view rel) const {
    const SceneObject* cur = this;
    while (!rel.empty() && cur) {
        auto slash = rel.find('/');
        std::string_view part = rel.substr(0, slash);
        rel = slash == std::string_view::npos ? std::string_view() : rel.substr(slash + 1);
        if (part.empty()) continue;
        cur = cur->findChild(part);
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    TS_ASSERT(child && !child->parent_ && &child->engine_ == &engine_);
    SceneObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    if (inWorld_) {
        // The branch enters the world before its hooks run, so they already find the parent links
        // and world flags set.
        ref.enterWorld(this);
        engine_.markOrderDirty();
        if (activeInHierarchy_ && ref.activeSelf_) {
            Engine::CallScope scope(engine_);
            ref.propagateActivation(true);
        }
    }
    return ref;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> c) {
    TS_ASSERT(c && !c->object_);
    Component& ref = *c;
    c->object_ = this;
    if (!c->type_) c->type_ = TypeRegistry::global().find(typeid(ref));
    components_.push_back(std::move(c));
    if (inWorld_) {
        engine_.markOrderDirty();
        if (activeInHierarchy_ && !destroyed_) {
            Engine::CallScope scope(engine_);
            // Set before the call, so that a switch off and on inside onCreate does not create the
            // component a second time.
            ref.created_ = true;
            ref.onCreate();
            if (ref.enabled_ && !ref.destroyed_ && activeInHierarchy_) ref.activate();
        }
    }
    return ref;
}

void SceneObject::sendMessage(std::string_view op) {
    if (!isAlive()) return;
    Engine::CallScope scope(engine_);
    // Components that an operation adds during the loop are reached too, as the size is read on
    // each step.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_ && c->hasOperation(op)) c->invoke(op);
    }
}

}  // namespace ts
