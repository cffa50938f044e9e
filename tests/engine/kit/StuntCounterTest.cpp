/*
 * Drives the stunt counter with made-up wheel states and angles, without an engine or a bicycle.
 * The helper plays a stretch of equal steps and adds up what each update reports, so a test is a
 * short script of phases: ground, air, ground. The counter keeps its state between phases, so
 * their order matters and each case starts with a new counter.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/kit/StuntCounter.h"

namespace ts {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kDt = 0.02f;

// Sums over all updates fed so far; lastAir holds the air time of the latest landing.
struct Totals {
    int landings = 0, flips = 0, wheelies = 0;
    float lastAir = 0;
};

// Feeds `steps` steps of one state, the angle moving evenly from `from` to `to`.
void feed(StuntCounter& c, Totals& t, int steps, bool rear, bool front, float from, float to) {
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last step end exactly on `to`, so the next phase can start
        // from the same angle without a jump.
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const auto r = c.update({rear, front, a, kDt});
        t.landings += r.landed;
        t.flips += r.flips;
        t.wheelies += r.wheelie;
        if (r.landed) t.lastAir = r.airSeconds;
    }
}

TEST(StuntCounter, FlightsCountTheirFullTurnsAtTheLanding) {
    const struct {
        const char* what;
        int airSteps;
        float turned;
        // Ten steps of 0.02 s are 0.2 s of air and count as a hop, 30 steps are 0.6 s and count.
        // Turns are forgiving: 0.8 rad short of round is still a flip, 1.5 rad short is not.
        int landings, flips;
    } cases[] = {
        {"a hop is no landing", 10, 0, 0, 0},
        {"a jump lands", 30, 0.3f, 1, 0},
        {"a full backflip", 60, kFullTurn, 1, 1},
        {"a frontflip counts the same", 60, -kFullTurn, 1, 1},
        {"landed a little short of round", 60, kFullTurn - 0.8f, 1, 1},
        {"too far short", 60, kFullTurn - 1.5f, 1, 0},
        {"two turns", 90, 2 * kFullTurn + 0.2f, 1, 2},
    };
    for (const auto& c : cases) {
        StuntCounter counter(1, 0.3f);
        Totals t;
        feed(counter, t, 5, true, true, 0, 0);
        feed(counter, t, c.airSteps, false, false, 0, c.turned);
        // True for the hop as well: whether a flight counts is decided when it ends.
        EXPECT_TRUE(counter.airborne()) << c.what;
        feed(counter, t, 5, true, true, c.turned, c.turned);
        EXPECT_EQ(t.landings, c.landings) << c.what;
        EXPECT_EQ(t.flips, c.flips) << c.what;
        if (c.landings) {
            EXPECT_NEAR(t.lastAir, float(c.airSteps) * kDt, 1e-4f) << c.what;
        }
    }
}

TEST(StuntCounter, AWheelieCountsOnceWhenItHasLastedLongEnough) {
    StuntCounter counter(1, 0.3f);
    Totals t;
    feed(counter, t, 45, true, false, 0.4f, 0.4f);
    EXPECT_EQ(t.wheelies, 0) << "0.9 s is not yet one";
    feed(counter, t, 100, true, false, 0.4f, 0.4f);
    EXPECT_EQ(t.wheelies, 1) << "however long it goes on";
    // One step of 0.02 s with both wheels down is enough to end the wheelie.
    feed(counter, t, 1, true, true, 0, 0);
    feed(counter, t, 60, true, false, 0.4f, 0.4f);
    EXPECT_EQ(t.wheelies, 2) << "the front down ends it, a new one counts again";
    feed(counter, t, 30, false, true, 0, 0);
    EXPECT_EQ(t.wheelies, 2) << "on the front wheel alone it is no wheelie";
}

TEST(StuntCounter, AResetForgetsTheFlightUnderWay) {
    StuntCounter counter(1, 0.3f);
    Totals t;
    // 1.2 s with a full turn would be a landing and a flip if the reset did not drop it.
    feed(counter, t, 60, false, false, 0, kFullTurn);
    counter.reset();
    feed(counter, t, 5, true, true, kFullTurn, kFullTurn);
    EXPECT_EQ(t.landings, 0);
    EXPECT_EQ(t.flips, 0);
}

}  // namespace
}  // namespace ts
