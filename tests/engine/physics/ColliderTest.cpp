/*
 * Checks the fields that collider types register and how contacts behave when their collider goes
 * away. Contacts are queued by hand on the engine and delivered while a frame runs, so no shapes
 * have to meet. A probe component counts the deliveries and removes the collider on the first one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {
namespace {

// Counts the touches it gets, and on the first one removes the collider it was reached through.
class TouchOnce : public Component {
  public:
    int touches = 0;

  protected:
    void onTouch(const Contact&) override {
        // Looked up by the base type, so the same probe serves boxes and spheres. The test for the
        // first touch matters: once the collider is gone there would be nothing to dereference.
        if (++touches == 1) engine().destroy(*object().get<Collider>());
    }
};

TEST(ColliderTypes, RegisterTheirShapeFields) {
    // The order counts as well, since whole lists are compared: the two fields common to both
    // types come first, then the type's own.
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"BoxCollider", {"center", "trigger", "size"}},
        {"SphereCollider", {"center", "trigger", "radius"}},
    };
    for (const auto& c : cases) {
        const TypeInfo* info = TypeRegistry::global().find(std::string_view(c.type));
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> names;
        for (auto& f : info->fields) names.push_back(f.name);
        EXPECT_EQ(names, c.fields) << c.type;
    }
}

TEST(ColliderContacts, StopAtOnceWhenTheColliderIsRemovedOrDisabled) {
    // Each shape gets an engine of its own, so the removal in one round cannot affect the other.
    for (bool sphere : {false, true}) {
        Engine::Options o;
        o.realDelta = 0.02;
        Engine engine(std::move(o));
        SceneObject& gate = engine.createObject("Gate");
        Collider& shape = sphere ? static_cast<Collider&>(gate.add<SphereCollider>())
                                 : static_cast<Collider&>(gate.add<BoxCollider>());
        auto& probe = gate.add<TouchOnce>();
        SceneObject& rider = engine.createObject("Rider");
        // Two touches in the same step: the first removes the collider, the second is dropped.
        engine.queueContact(Engine::ContactKind::Touch, gate, rider, &shape);
        engine.queueContact(Engine::ContactKind::Touch, gate, rider, &shape);
        engine.runFrame();
        EXPECT_EQ(probe.touches, 1);
        EXPECT_EQ(gate.get<Collider>(), nullptr);
    }
    Engine engine;
    SceneObject& gate = engine.createObject("Gate");
    auto& box = gate.add<BoxCollider>();
    auto& probe = gate.add<TouchOnce>();
    // Disabled before the contact is even queued, where the rounds above lose the collider between
    // two deliveries.
    box.setEnabled(false);
    engine.queueContact(Engine::ContactKind::Touch, gate, engine.createObject("Rider"), &box);
    engine.runFrames(3);
    EXPECT_EQ(probe.touches, 0);
}

}  // namespace
}  // namespace ts
