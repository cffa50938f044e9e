/*
 * Pins down when a Ref stops giving out its target. Each test makes objects in its own Engine,
 * takes handles to them, then destroys the targets or loads a scene and looks at the handles
 * again. Destroying is a request that runFrame completes, so the checks before and after that call
 * expect different answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace ts {
namespace {

class Controller : public Component {};
class Special : public Controller {};

TEST(Ref, ReadsTheTargetUntilItsRemovalAtTheEndOfTheFrame) {
    Engine engine;
    auto& o = engine.createObject("Box");
    auto& c = o.add<Special>();
    const Ref<SceneObject> object(o);
    const Ref<Special> special(c);
    const Ref<Controller> base = special;  // a handle of a derived type converts
    const Ref<Controller> copy = base;

    // Takes effect in two steps: the handles still resolve after this call and turn empty once the
    // frame has run.
    engine.destroy(o);
    EXPECT_EQ(object.get(), &o) << "destroyed objects stay reachable in their frame";
    EXPECT_EQ(base.get(), &c);
    engine.runFrame();
    for (bool alive : {static_cast<bool>(object), static_cast<bool>(special),
                       static_cast<bool>(base), static_cast<bool>(copy)})
        EXPECT_FALSE(alive);
    EXPECT_EQ(object.get(), nullptr);
    // Calls the operator by name to look at the pointer itself, since using the arrow on an empty
    // handle would dereference null.
    EXPECT_EQ(copy.operator->(), nullptr);
}

TEST(Ref, ComponentRemovedOnItsOwnLeavesTheObjectsHandleAlive) {
    Engine engine;
    auto& o = engine.createObject("Box");
    auto& c = o.add<Controller>();
    Ref<SceneObject> object(o);
    Ref<Controller> component(c);
    engine.destroy(c);
    engine.runFrame();
    EXPECT_TRUE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(o.componentCount(), 0u);
}

TEST(Ref, EmptyHandlesCompareEqualAndResetForgetsTheTarget) {
    Engine engine;
    auto& a = engine.createObject("A");
    auto& b = engine.createObject("B");
    // Four ways to an empty or filled handle; default, nullptr and a null pointer must all compare
    // equal.
    Ref<SceneObject> ra(a), rb(b), none, null(nullptr);
    Ref<SceneObject> fromNullPointer(static_cast<SceneObject*>(nullptr));
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == null);
    EXPECT_TRUE(null == fromNullPointer);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == Ref<SceneObject>(a));
    ra.reset();
    EXPECT_FALSE(ra);
    EXPECT_TRUE(ra == none);
    // Unlike ra, rb is never reset: it becomes empty because its target was removed.
    engine.destroy(b);
    engine.runFrame();
    EXPECT_TRUE(rb == none) << "a handle whose target went reads as empty";
}

TEST(Ref, SceneLoadEmptiesHandlesToTheOldSceneOnly) {
    // The "refers to a live controller" test the game makes on class-wide handles.
    Engine engine;
    // Outlives both loads of the scene, as a class-wide handle would.
    Ref<Controller> instance;
    engine.catalogue().add({"Level", 0, {}, [](Engine& e) {
                                std::vector<std::unique_ptr<SceneObject>> roots;
                                roots.push_back(std::make_unique<SceneObject>(e, "Controller"));
                                roots.back()->add<Controller>();
                                return roots;
                            }});
    engine.loadScene("Level");
    instance = Ref<Controller>(engine.findComponent<Controller>());
    auto& kept = engine.createObject("Kept");
    engine.keepAcrossLoads(kept);
    Ref<SceneObject> keptRef(kept);
    // Must hold before the second load, or the emptiness checked after it would prove nothing.
    ASSERT_TRUE(instance);

    engine.loadScene("Level");
    EXPECT_FALSE(instance) << "the old scene's controller is gone";
    EXPECT_TRUE(keptRef);
    // The builder ran again for the second load, so this is a new controller, which the old handle
    // does not pick up by itself.
    Controller* second = engine.findComponent<Controller>();
    ASSERT_NE(second, nullptr);
    instance = Ref<Controller>(second);
    EXPECT_TRUE(instance);
}

}  // namespace
}  // namespace ts
