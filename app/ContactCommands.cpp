/*
 * Adds the script commands "touch" and "enter", which hand the engine a contact to deliver.
 * Reading a command checks its words and returns an action holding copies of them; scene objects
 * are looked up only when that action runs. The action then finds the receiver, its collider and
 * the other body, and makes up a short-lived body when no existing one is meant.
 */
#include "app/ContactCommands.h"

#include <ostream>

#include "app/CommandWords.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;

// A body made up for one contact: it leaves once a physics step has delivered the contact.
class TransientBody : public Component {
  protected:
    void onPhysicsStep() override { stepped_ = true; }
    void onLateFrame() override {
        // Without a physics step since its creation the contact is still waiting, so the body has
        // to outlast this frame.
        if (stepped_) engine().destroy(object());
    }

  private:
    bool stepped_ = false;
};

// Searches depth first, a parent before its children, and returns the first match or null. A
// destroyed or inactive object hides its whole subtree. `except` itself is passed over, but its
// children are still searched.
SceneObject* liveTagged(SceneObject& o, const std::string& tag, const SceneObject* except) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return nullptr;
    if (o.tag() == tag && &o != except) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* f = liveTagged(o.child(i), tag, except)) return f;
    return nullptr;
}

// Looks at the object's own components, not at its children. Component order decides, not the
// order of the names: a SphereCollider in front of a BoxCollider wins. Names the registry does not
// know are skipped.
Component* colliderOf(SceneObject& o) {
    std::vector<const TypeInfo*> kinds;
    for (const char* name : {"BoxCollider", "SphereCollider", "Collider"})
        if (const TypeInfo* t = TypeRegistry::global().find(name)) kinds.push_back(t);
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (c.isDestroyed()) continue;
        for (const TypeInfo* t : kinds)
            if (t->isInstance(c)) return &c;
    }
    return nullptr;
}

// Tells a target from a plain tag: "Player#2" counts as a target, "Player" only if a type of that
// name is registered.
bool looksLikeTarget(const std::string& word) {
    if (word.find_first_of(".#[") != std::string::npos) return true;
    return TypeRegistry::global().find(word) != nullptr;
}

void queueContact(ScenarioRunner& run, const std::string& target, const std::string& by,
                  Engine::ContactKind kind) {
    Engine& e = run.engine();
    SceneObject& receiver = objectOf(run, target);
    SceneObject* other = nullptr;
    if (!by.empty() && by.front() == '/') {
        other = &objectOf(run, by);
    } else {
        for (auto& root : e.roots())
            if ((other = liveTagged(*root, by, &receiver))) break;
        // Tags come first, so a live object tagged with a type's name wins over the target
        // reading.
        if (!other && looksLikeTarget(by)) other = &objectOf(run, by);
    }
    // Without a live collider there is nothing to touch: a finish that removed its collider on
    // the first arrival must not be reached by a second one.
    Component* collider = colliderOf(receiver);
    // Tested before a body is made up, so the early return leaves no extra object in the scene.
    // The command ends with a note, not a failure.
    if (!collider) {
        run.out() << fmt::format("NOTE line {}: {}: {} has no collider; no contact",
                                 run.current().line, run.current().text, receiver.path())
                  << std::endl;
        return;
    }
    if (!other) {
        SceneObject& made = e.createObject(by);
        made.setTag(by);
        // The contact is queued at the other body's position, which for a made-up body is
        // therefore the receiver's own.
        made.transform().setPosition(receiver.transform().position());
        made.add<TransientBody>();
        other = &made;
    }
    e.queueContact(kind, receiver, *other, collider, other->transform().position());
}

}  // namespace

void addContactCommands(ScenarioRunner& r) {
    auto bind = [](Engine::ContactKind kind) {
        return [kind](Args a) -> Action {
            // Only the first word must have the form of a target; the one after "by" may be a tag,
            // which is settled when the action runs.
            checkTarget(a[0]);
            if (a[1].quoted || a[1].text != "by")
                throw ScenarioRunner::Error("expected TARGET by TAG|TARGET");
            if (a[2].text.empty())
                throw ScenarioRunner::Error("expected a tag or a target after \"by\"");
            return [kind, target = a[0].text, by = a[2].text](ScenarioRunner& run) {
                queueContact(run, target, by, kind);
            };
        };
    };
    r.addCommand("touch",
                 {"touch TARGET by TAG|TARGET",
                  "a body (the live object with that tag, else a transient one) touches the "
                  "collider of TARGET at the next physics step",
                  3, 3, bind(Engine::ContactKind::Touch)});
    r.addCommand("enter", {"enter TARGET by TAG|TARGET",
                           "... enters the trigger volume of TARGET at the next physics step", 3, 3,
                           bind(Engine::ContactKind::Enter)});
}

}  // namespace ts
