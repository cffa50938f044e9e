/*
 * Checks the component that shows, hides or toggles a scene object, either its own or another one
 * set as its target. The fixture builds a dialog with a button inside and a switch on each, and
 * collects the engine's log lines. A table of cases runs the operations by name; two further tests
 * cover a hidden parent and a target that has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ActiveSwitch.h"

namespace ts {
namespace {

// Members are built in the order declared, so the engine must stay ahead of the objects made from
// it. The log sink is added after them, so lines holds nothing logged during their creation.
struct ActiveSwitchTest : ::testing::Test {
    ActiveSwitchTest() {
        engine.log().addSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    Engine engine;
    std::vector<std::string> lines;
    SceneObject& dialog = engine.createObject("Dialog");
    SceneObject& button = engine.createObject("Button", &dialog);
    ActiveSwitch& onDialog = dialog.add<ActiveSwitch>();
    ActiveSwitch& onButton = button.add<ActiveSwitch>();
};

struct SwitchCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool targeted;  // the switch on the button, aimed at the dialog; else the dialog's own
    const char* op;
    bool before;
    bool after;
};

class Operations : public ActiveSwitchTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Operations, SwitchTheirObjectByName) {
    const SwitchCase& c = GetParam();
    ActiveSwitch& s = c.targeted ? onButton : onDialog;
    // Without a target the switch acts on the object that carries it.
    if (c.targeted) s.target = &dialog;
    dialog.setActive(c.before);
    // By name, as a scene binding calls it.
    ASSERT_TRUE(s.invoke(c.op));
    EXPECT_EQ(dialog.activeSelf(), c.after);
    EXPECT_TRUE(button.activeSelf()) << "only the switched object's own flag changes";
}

INSTANTIATE_TEST_SUITE_P(
    ActiveSwitch, Operations,
    ::testing::Values(SwitchCase{"OwnHide", false, "Hide", true, false},
                      SwitchCase{"OwnHideWhenHidden", false, "Hide", false, false},
                      SwitchCase{"OwnShow", false, "Show", false, true},
                      SwitchCase{"OwnToggleOff", false, "Toggle", true, false},
                      SwitchCase{"OwnToggleOn", false, "Toggle", false, true},
                      SwitchCase{"TargetHide", true, "Hide", true, false},
                      SwitchCase{"TargetShow", true, "Show", false, true},
                      SwitchCase{"TargetToggleOff", true, "Toggle", true, false},
                      SwitchCase{"TargetToggleOn", true, "Toggle", false, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ActiveSwitchTest, AToggleUnderAnInactiveParentFlipsTheObjectsOwnFlag) {
    onButton.target = &button;
    dialog.setActive(false);
    // Under the hidden dialog activeInHierarchy() is false throughout. A toggle based on it would
    // show the button here instead of hiding it, so the button's own flag must decide.
    onButton.Toggle();
    EXPECT_FALSE(button.activeSelf());
    onButton.Toggle();
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(button.activeInHierarchy());
}

TEST_F(ActiveSwitchTest, ARemovedTargetSwitchesNothingAndSaysSo) {
    SceneObject& panel = engine.createObject("Panel");
    onButton.target = &panel;
    onButton.Hide();
    EXPECT_FALSE(panel.activeSelf());
    engine.destroy(panel);
    // One attempt comes straight after the destroy and one after a frame has run. Each must leave
    // the button alone, and together they account for the two lines expected below.
    onButton.Show();
    engine.runFrame();
    onButton.Hide();
    EXPECT_TRUE(button.activeSelf()) << "the carrier is not switched in the target's place";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "ActiveSwitch on /Dialog/Button: its target is gone, nothing switched");
}

}  // namespace
}  // namespace ts
