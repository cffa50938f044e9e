/*
 * Checks that a toggle notifies its listener only when the value really changes, and that a click
 * is refused while the toggle cannot be used. Both tests compare the values the fixture's listener
 * appends to seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

struct ToggleTest : ::testing::Test {
    Engine engine;
    SceneObject& object = engine.createObject("Direction");
    Toggle& toggle = object.add<Toggle>();
    std::vector<bool> seen;

    void SetUp() override {
        toggle.onValueChanged.addListener([this] { seen.push_back(toggle.isOn); });
    }
};

TEST_F(ToggleTest, SetIsOnReportsChangesOnly) {
    // The toggle starts off, so this is no change and leaves no entry.
    toggle.setIsOn(false);
    toggle.setIsOn(true);
    toggle.setIsOn(true);
    toggle.setIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, ClickFlipsOnlyWhenItMayBeClicked) {
    EXPECT_TRUE(toggle.click());
    EXPECT_TRUE(toggle.isOn);

    toggle.interactable = false;
    EXPECT_FALSE(toggle.click());
    toggle.interactable = true;
    object.setActive(false);
    EXPECT_FALSE(toggle.click());
    object.setActive(true);
    toggle.setEnabled(false);
    EXPECT_FALSE(toggle.click());

    // The three refused clicks neither flipped the value nor called the listener.
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace ts
