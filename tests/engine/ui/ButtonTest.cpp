/*
 * Checks when a Button accepts a click and what the click sets off. The fixture builds a canvas
 * with one button on a child object and counts clicks through a listener. A click first passes the
 * conditions behind canClick, then runs the scene bindings and after them the code listeners.
 * Removal is tested at both stages: right after destroy, and after the frame that completes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

struct ButtonTest : ::testing::Test {
    // Declared first because the references below point at things created through it, and members
    // are initialised in order of declaration.
    Engine engine;
    SceneObject& canvas = engine.createObject("Canvas");
    SceneObject& object = engine.createObject("Play", &canvas);
    Button& button = object.add<Button>();
    int clicks = 0;

    void SetUp() override {
        button.onClick.addListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClickRunsOnlyWhenActiveEnabledAndInteractable) {
    struct Case {
        const char* what;
        bool objectActive, parentActive, enabled, interactable, runs;
    };
    // One row has everything on, and the others turn off a single condition each, so a failure
    // names the condition that was missed.
    const Case cases[] = {
        {"all on", true, true, true, true, true},
        {"object inactive", false, true, true, true, false},
        {"parent inactive", true, false, true, true, false},
        {"component disabled", true, true, false, true, false},
        {"not interactable", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        object.setActive(c.objectActive);
        canvas.setActive(c.parentActive);
        button.setEnabled(c.enabled);
        button.interactable = c.interactable;
        clicks = 0;
        EXPECT_EQ(button.canClick(), c.runs) << c.what;
        EXPECT_EQ(button.click(), c.runs) << c.what;
        EXPECT_EQ(clicks, c.runs ? 1 : 0) << c.what;
    }
}

TEST_F(ButtonTest, DestroyedButtonCannotBeClicked) {
    // The object is only marked here, so the button reference stays valid for the call below as
    // long as no frame has run.
    engine.destroy(object);
    EXPECT_FALSE(button.click()) << "marked for removal, still in memory until the frame ends";
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, BindingsRunBeforeListenersAndListenersInOrder) {
    // A bound operation of the scene: the Toggle's SetIsOn with a bool argument.
    Toggle& toggle = engine.createObject("Switch").add<Toggle>();
    const OperationInfo* setIsOn = TypeRegistry::global().find("Toggle")->operation("SetIsOn");
    ASSERT_NE(setIsOn, nullptr);

    std::vector<std::string> order;
    // Drops the counting listener of the fixture, leaving just the two recorded below.
    button.onClick.removeAllListeners();
    button.onClick.addListener(
        [&] { order.push_back(std::string("first, toggle ") + (toggle.isOn ? "on" : "off")); });
    button.onClick.addListener([&] { order.push_back("second"); });
    // Added last on purpose: the first listener must still see the toggle as the binding set it.
    button.onClick.addBinding({Ref<Component>(toggle), setIsOn, Arg{true}});

    ASSERT_TRUE(button.click());
    EXPECT_EQ(order, (std::vector<std::string>{"first, toggle on", "second"}));
    EXPECT_TRUE(toggle.isOn);
}

TEST_F(ButtonTest, ListenerOwnedByARemovedComponentNoLongerRuns) {
    SceneObject& owner = engine.createObject("Menu");
    Toggle& ownerComponent = owner.add<Toggle>();
    int owned = 0;
    // The extra component argument ties the listener to its owner, so it falls silent once the
    // owner is removed.
    button.onClick.addListener(ownerComponent, [&] { ++owned; });
    engine.destroy(owner);
    // Ends the frame, which carries out the removal. The fixture's own listener has no owner and
    // still counts the click.
    engine.runFrame();
    ASSERT_TRUE(button.click());
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(clicks, 1);
}

// Hiding the object must release the press, or the button would still look held down when shown
// again.
TEST_F(ButtonTest, PressedStateClearsWhenHidden) {
    button.pressed = true;
    object.setActive(false);
    EXPECT_FALSE(button.pressed);
}

}  // namespace
}  // namespace ts
