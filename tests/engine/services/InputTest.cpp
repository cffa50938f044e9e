/*
 * Drives Input by hand through the frame cycle: press queues a key, beginFrame turns the queued
 * presses into this frame's presses, and wentDown reads them until the next beginFrame. Held state
 * takes a separate path through setHeld and takes effect without waiting for a frame. The last
 * tests check the conversion between keys and their names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Input.h"

namespace ts {
namespace {

TEST(Input, PressCountsInTheNextFrameOnly) {
    Input input;
    input.press(Key::Escape);
    EXPECT_FALSE(input.wentDown(Key::Escape)) << "a press waits for the next frame";
    input.beginFrame();
    EXPECT_TRUE(input.wentDown(Key::Escape));
    EXPECT_FALSE(input.wentDown(Key::Space));
    input.beginFrame();
    EXPECT_FALSE(input.wentDown(Key::Escape));
}

// Up is queued before the frame and Down during it, so each must show in its own frame and in no
// other.
TEST(Input, PressesDuringAFrameDoNotLeakIntoIt) {
    Input input;
    input.press(Key::Up);
    input.beginFrame();
    input.press(Key::Down);
    EXPECT_TRUE(input.wentDown(Key::Up));
    EXPECT_FALSE(input.wentDown(Key::Down));
    input.beginFrame();
    EXPECT_FALSE(input.wentDown(Key::Up));
    EXPECT_TRUE(input.wentDown(Key::Down));
}

TEST(Input, HeldStateIsIndependentOfPresses) {
    Input input;
    input.setHeld(Key::Right, true);
    input.beginFrame();
    EXPECT_TRUE(input.isHeld(Key::Right));
    EXPECT_FALSE(input.wentDown(Key::Right));
    input.beginFrame();
    EXPECT_TRUE(input.isHeld(Key::Right));
    input.setHeld(Key::Right, false);
    EXPECT_FALSE(input.isHeld(Key::Right));
}

// Relies on the Key values running from 0 to kKeyCount - 1 without gaps. Names are read back
// whatever their letter case.
TEST(Input, EveryKeyNameRoundTrips) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    EXPECT_EQ(keyName(Key::F11), "f11");
    EXPECT_EQ(keyFromName("Escape"), Key::Escape);
    EXPECT_EQ(keyFromName("ENTER"), Key::Enter);
}

// The whole name must match: "f1" is a mere beginning of "f11", and "f111" runs past it. The last
// entry has length 2, so its NUL counts as part of the name.
TEST(Input, UnknownKeyNamesAreRejected) {
    for (const std::string& name : std::vector<std::string>{"", "esc", "escape ", "f1", "f111",
                                                            "return", "x", std::string("w\0", 2)})
        EXPECT_FALSE(keyFromName(name)) << name;
}

}  // namespace
}  // namespace ts
