/*
 * Checks how desktop keys reach the running game, on small engines built by hand: pausing the
 * active mode, pressing the direction button that is shown, and turning held riding keys into the
 * ControlHub's axes. Pausing and the direction press are static calls that return whether they
 * found something to act on. The riding keys go through a DesktopGameLink object that has to be
 * kept between calls, because it acts only when the keys differ from those it applied last.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DesktopGameLink.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/kit/ControlHub.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"

namespace ts {
namespace {

// Resolves paths against the running engine, as the scene loader does for scene files.
class EngineContext : public FieldContext {
  public:
    explicit EngineContext(Engine& engine) : engine_(engine) {}
    // The path must name an existing object, since the result is dereferenced at once. That is why
    // the test creates Forward and Backward before it sets the toggle's fields.
    SceneObject& resolveObject(std::string_view path) override { return *engine_.findPath(path); }
    void checkAsset(std::string_view, std::string_view) override {}
    const TypeRegistry& registry() const override { return TypeRegistry::global(); }

  private:
    Engine& engine_;
};

class DesktopGameLinkTest : public testing::Test {
  protected:
    // A component of a type the game registers, made the way a scene file makes it.
    Component& registered(SceneObject& o, const char* type) {
        const TypeInfo* info = TypeRegistry::global().find(type);
        EXPECT_NE(info, nullptr) << type;
        return o.addComponent(TypeRegistry::global().create(*info));
    }
    // Reads the field by name through the type information, so the test needs no header of the
    // game's own component class.
    nlohmann::json field(const Component& c, const char* name) {
        return c.type()->field(name)->get(c);
    }

    Engine engine;
};

TEST_F(DesktopGameLinkTest, PauseReachesTheRunningModesController) {
    EXPECT_FALSE(DesktopGameLink::pauseActiveMode(engine)) << "a menu has no mode to pause";
    Component& mode = registered(engine.createObject("GameController"), "gameplay");
    ASSERT_EQ(field(mode, "GamePaused"), false);
    EXPECT_TRUE(DesktopGameLink::pauseActiveMode(engine));
    EXPECT_EQ(field(mode, "GamePaused"), true);
    mode.object().setActive(false);
    EXPECT_FALSE(DesktopGameLink::pauseActiveMode(engine)) << "an inactive controller runs nothing";
}

TEST_F(DesktopGameLinkTest, SpacePressesWhicheverDirectionButtonIsShown) {
    SceneObject& forward = engine.createObject("Forward");
    SceneObject& backward = engine.createObject("Backward");
    int forwards = 0, backwards = 0;
    forward.add<Button>().onClick.addListener([&] { ++forwards; });
    backward.add<Button>().onClick.addListener([&] { ++backwards; });
    EXPECT_FALSE(DesktopGameLink::pressDirectionToggle(engine)) << "no direction toggle";

    Component& toggle =
        registered(engine.createObject("Direction"), DesktopGameLink::kDirectionToggle);
    EngineContext context(engine);
    toggle.type()->field("button1")->set(toggle, "/Forward", context);
    toggle.type()->field("button2")->set(toggle, "/Backward", context);
    // One button is shown at a time, and the press has to follow: button1 first, then button2
    // after the swap.
    backward.setActive(false);
    EXPECT_TRUE(DesktopGameLink::pressDirectionToggle(engine));
    forward.setActive(false);
    backward.setActive(true);
    EXPECT_TRUE(DesktopGameLink::pressDirectionToggle(engine));
    // No frame runs in this test, so the counts show that the listeners are called within the
    // press itself.
    EXPECT_EQ(forwards, 1);
    EXPECT_EQ(backwards, 1);
    backward.get<Button>()->interactable = false;
    EXPECT_FALSE(DesktopGameLink::pressDirectionToggle(engine));
    EXPECT_EQ(backwards, 1);
}

TEST_F(DesktopGameLinkTest, RidingKeysDriveTheControlHubOnlyWhenTheyChange) {
    Input input;
    DesktopGameLink link;
    input.setHeld(Key::W, true);
    EXPECT_FALSE(link.applyRidingKeys(engine, input)) << "no hub yet";
    ControlHub& hub = engine.createObject(ControlHub::kObjectName).add<ControlHub>();
    // W was already held before the hub existed and is still applied now, so the failed call above
    // must not count as having applied the keys.
    EXPECT_TRUE(link.applyRidingKeys(engine, input));
    EXPECT_EQ(hub.vertical, 1);
    EXPECT_EQ(hub.horizontal, 0);

    // Something else (the on-screen controls) moves the hub: unchanged keys leave it alone.
    hub.vertical = 0.3f;
    link.applyRidingKeys(engine, input);
    EXPECT_EQ(hub.vertical, 0.3f);

    struct Case {
        std::vector<Key> held;
        float vertical, horizontal;
    };
    // The order matters, as one link goes through all the cases. The first holds no key, which
    // differs from the W applied above, so the hub goes from 0.3 back to 0. Opposite keys cancel:
    // Up and Down give 1 - 1 = 0.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Up}, 1, 0},
        {{Key::Down}, -1, 0},
        {{Key::S}, -1, 0},
        {{Key::Left}, 0, -1},
        {{Key::D}, 0, 1},
        {{Key::Up, Key::Right}, 1, 1},
        {{Key::Up, Key::Down}, 0, 0},
        {{Key::W, Key::A}, 1, -1},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        // A new Input has no key held, so only the link and the hub carry anything over from the
        // case before.
        Input keys;
        for (Key k : c.held) keys.setHeld(k, true);
        link.applyRidingKeys(engine, keys);
        EXPECT_EQ(hub.vertical, c.vertical) << c.held.size();
        EXPECT_EQ(hub.horizontal, c.horizontal) << c.held.size();
    }
}

}  // namespace
}  // namespace ts
