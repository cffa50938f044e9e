/*
 * Sets keys, hold buttons and raw values on a control hub and checks the two axes that come out.
 * The first test writes the fields and reads them back through the limiting readers without
 * running a frame. The fixture tests go through hold(), which runs one frame so the hub can take
 * up the new state, and then read the raw fields. One hub lives through a whole test, so each step
 * starts from what the last one left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/kit/ControlHub.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"

namespace ts {
namespace {

TEST(ControlHubInput, IsHeldWithinMinusOneToOne) {
    Engine engine;
    ControlHub& hub = engine.createObject(ControlHub::kObjectName).add<ControlHub>();
    const struct {
        float raw, read;
    } cases[] = {
        {0.25f, 0.25f}, {-1, -1}, {2, 1}, {-7, -1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        hub.vertical = c.raw;
        // The negated value tests the opposite end too: raw 2 must read 1 on one axis and, as -2,
        // read -1 on the other. NaN stays NaN when negated, so both axes expect 0.
        hub.horizontal = -c.raw;
        EXPECT_EQ(hub.verticalInput(), c.read);
        EXPECT_EQ(hub.horizontalInput(), c.read == 0 ? 0 : -c.read);
    }
}

class HubControls : public ::testing::Test {
  protected:
    HubControls() {
        hub = &engine.createObject(ControlHub::kObjectName).add<ControlHub>();
        // This order fixes the indices that hold() takes: 0 pedal, 1 brake, 2 lean back, 3 lean
        // forward.
        for (const char* name : {"Pedal", "Brake", "LeanBack", "LeanForward"})
            buttons.push_back(&engine.createObject(name).add<Button>());
        hub->pedal = buttons[0];
        hub->brake = buttons[1];
        hub->leanBack = buttons[2];
        hub->leanForward = buttons[3];
    }
    // Releases everything before pressing what is listed, so each call replaces the previous state
    // and empty lists mean letting go.
    void hold(std::vector<Key> keys, std::vector<int> pressed) {
        for (Key k : {Key::Up, Key::W, Key::Down, Key::S, Key::Left, Key::A, Key::Right, Key::D})
            engine.input().setHeld(k, false);
        for (Key k : keys) engine.input().setHeld(k, true);
        for (auto* b : buttons) b->pressed = false;
        for (int i : pressed) buttons[static_cast<std::size_t>(i)]->pressed = true;
        engine.runFrame();
    }
    Engine engine;
    ControlHub* hub;
    std::vector<Button*> buttons;
};

TEST_F(HubControls, KeysAndHoldButtonsDriveTheInputWhileHeld) {
    // Opposite sources add up to 0 (Up with button 1), while two sources for the same direction
    // still give 1, not 2 (Right with button 3).
    const struct {
        const char* what;
        std::vector<Key> keys;
        std::vector<int> buttons;
        float vertical, horizontal;
    } cases[] = {
        {"up", {Key::Up}, {}, 1, 0},
        {"w and d", {Key::W, Key::D}, {}, 1, 1},
        {"down and left", {Key::Down, Key::Left}, {}, -1, -1},
        {"s and a", {Key::S, Key::A}, {}, -1, -1},
        {"pedal and brake cancel", {Key::Up}, {1}, 0, 0},
        {"pedal button", {}, {0}, 1, 0},
        {"lean buttons", {}, {2}, 0, -1},
        {"lean forward button with right", {Key::Right}, {3}, 0, 1},
        {"let go", {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        hold(c.keys, c.buttons);
        EXPECT_EQ(hub->vertical, c.vertical) << c.what;
        EXPECT_EQ(hub->horizontal, c.horizontal) << c.what;
    }
}

TEST_F(HubControls, WrittenInputStandsWhileNothingIsHeld) {
    hub->vertical = 0.5f;
    hub->horizontal = -0.25f;
    engine.runFrames(3);
    EXPECT_EQ(hub->vertical, 0.5f);
    EXPECT_EQ(hub->horizontal, -0.25f);
    hold({Key::Up}, {});
    EXPECT_EQ(hub->vertical, 1);
    EXPECT_EQ(hub->horizontal, -0.25f) << "only the axis held is taken over";
    // The axis returns to 0, not to the 0.5 written before the key took it over.
    hold({}, {});
    EXPECT_EQ(hub->vertical, 0) << "letting go sets it back to rest";
    hub->vertical = 0.75f;
    engine.runFrames(2);
    EXPECT_EQ(hub->vertical, 0.75f);
}

TEST_F(HubControls, HiddenButtonsAndASwitchedOffKeyboardDoNothing) {
    buttons[0]->pressed = true;
    buttons[0]->object().setActive(false);
    buttons[0]->pressed = true;  // a front end that still thinks it is held
    engine.runFrame();
    EXPECT_EQ(hub->vertical, 0);
    hub->keyboard = false;
    // hold() also clears the pressed flags, so only the keyboard could move the axes here.
    hold({Key::Up, Key::Right}, {});
    EXPECT_EQ(hub->vertical, 0);
    EXPECT_EQ(hub->horizontal, 0);
}

}  // namespace
}  // namespace ts
