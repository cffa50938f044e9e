/*
 * Checks how CountdownPulse changes the look of a label as time runs out. Each test passes the
 * seconds left to show and then reads the colour and scale that would be drawn. The label's own
 * colour field stays as configured, so the plain look can return at once.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/CountdownPulse.h"
#include "engine/ui/Label.h"

namespace ts {
namespace {

struct CountdownLook : ::testing::Test {
    Engine engine;
    // Built by a lambda run on the spot, so the label has its colour before the pulse below is
    // attached to it.
    Label& label = [this]() -> Label& {
        Label& l = engine.createObject("Time").add<Label>();
        l.color = {0.2f, 0.9f, 1, 0.8f};
        return l;
    }();
    CountdownPulse& pulse = CountdownPulse::on(label);
};

TEST_F(CountdownLook, WarnsOnlyInTheLastSecondsBeforeTheEnd) {
    const struct {
        float secondsLeft;
        bool warns;
    } cases[] = {
        {45, false},   {5.5f, false}, {5, false},
        {4.99f, true}, {2.5f, true},  {0.2f, true},
        {0, false},    {-1, false},   {std::numeric_limits<float>::quiet_NaN(), false},
    };
    // Both ends are open: exactly 5 and exactly 0 do not warn, while 4.99 and 0.2 do. NaN counts
    // as no warning.
    for (const auto& c : cases) {
        pulse.show(c.secondsLeft);
        EXPECT_EQ(pulse.warning(), c.warns) << c.secondsLeft;
        if (c.warns) {
            const Color drawn = pulse.drawnColor(label.color);
            // The label itself is cyan, with 0.2 red and 0.9 green, so passing both checks takes a
            // real change of colour.
            EXPECT_GT(drawn.r, 0.9f) << c.secondsLeft;
            EXPECT_LT(drawn.g, drawn.r * 0.7f) << "red, whatever the label's own colour";
            EXPECT_FLOAT_EQ(drawn.a, label.color.a) << "the label's own alpha stays";
        } else {
            EXPECT_EQ(pulse.drawnColor(label.color), label.color) << c.secondsLeft;
            EXPECT_EQ(pulse.drawnScale(), 1) << c.secondsLeft;
        }
    }
}

TEST_F(CountdownLook, SwellsAsEachSecondBeginsAndEasesBackBeforeTheNext) {
    // The fraction sets the size: 3.99 is just after a second has begun, at nearly full swell, and
    // 3.01 is just before the next, almost back to 1.
    pulse.show(3.99f);
    const float popped = pulse.drawnScale();
    pulse.show(3.5f);
    const float half = pulse.drawnScale();
    pulse.show(3.01f);
    const float eased = pulse.drawnScale();
    EXPECT_NEAR(popped, 1 + pulse.swell, 0.01f);
    EXPECT_LT(half, popped);
    EXPECT_LT(eased, half);
    EXPECT_NEAR(eased, 1, 0.01f);
    // Time added: the label looks as configured again at once.
    pulse.show(13.99f);
    EXPECT_EQ(pulse.drawnScale(), 1);
    EXPECT_EQ(pulse.drawnColor(label.color), label.color);
}

TEST_F(CountdownLook, OnePulsePerLabelAndNoneWhenSwitchedOff) {
    EXPECT_EQ(&CountdownPulse::on(label), &pulse);
    // 2.9 seconds would warn, so the plain look below is due to the pulse being switched off.
    pulse.show(2.9f);
    pulse.setEnabled(false);
    EXPECT_EQ(pulse.drawnColor(label.color), label.color);
    EXPECT_EQ(pulse.drawnScale(), 1);
}

}  // namespace
}  // namespace ts
