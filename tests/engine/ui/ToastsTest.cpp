/*
 * Checks how long toasts stay visible and what the history keeps. In these tests time moves only
 * through update(), so each one shows toasts, feeds in deltas by hand and reads visible() and
 * history() between the steps.
 */
#include "engine/ui/Toasts.h"

#include <gtest/gtest.h>

#include <limits>

namespace ts {
namespace {

void runFrames(Toasts& toasts, int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) toasts.update(dt);
}

TEST(Toasts, ShortAndLongToastsLastTheirSpanOfFrames) {
    struct Case {
        bool longDuration;
        // A short toast of 2 s ends on frame 120 and a long one of 3.5 s on frame 210, so 119 and
        // 209 are the last frames that still show them.
        int lastFrameShown;  // 60 frames per second
    };
    for (const auto [longDuration, lastFrameShown] : {Case{false, 119}, Case{true, 209}}) {
        Toasts toasts;
        toasts.show("Video not available", longDuration);
        ASSERT_EQ(toasts.visible().size(), 1u);
        EXPECT_DOUBLE_EQ(toasts.visible()[0].remaining,
                         longDuration ? Toasts::kLongSeconds : Toasts::kShortSeconds);
        runFrames(toasts, lastFrameShown);
        EXPECT_EQ(toasts.visible().size(), 1u) << "long " << longDuration;
        runFrames(toasts, 1);
        EXPECT_TRUE(toasts.visible().empty()) << "long " << longDuration;
    }
}

TEST(Toasts, OverlappingToastsExpireIndependentlyAndHistoryKeepsAll) {
    Toasts toasts;
    toasts.show("first", true);
    toasts.update(1.0);
    toasts.show("second", false);
    toasts.update(1.0);
    ASSERT_EQ(toasts.visible().size(), 2u);
    EXPECT_EQ(toasts.visible()[0].text, "first");
    // The first has used 2 s of its 3.5, the second 1 s of its 2.
    EXPECT_DOUBLE_EQ(toasts.visible()[0].remaining, 1.5);
    EXPECT_DOUBLE_EQ(toasts.visible()[1].remaining, 1.0);
    toasts.update(1.0);
    ASSERT_EQ(toasts.visible().size(), 1u);
    EXPECT_EQ(toasts.visible()[0].text, "first");
    toasts.update(0.5);
    EXPECT_TRUE(toasts.visible().empty());

    // Expiry takes a toast out of visible() only; the history keeps both in the order shown.
    ASSERT_EQ(toasts.history().size(), 2u);
    EXPECT_EQ(toasts.history()[0].text, "first");
    EXPECT_TRUE(toasts.history()[0].longDuration);
    EXPECT_EQ(toasts.history()[1].text, "second");
    EXPECT_FALSE(toasts.history()[1].longDuration);
}

TEST(Toasts, IgnoresNegativeAndNonFiniteDeltas) {
    Toasts toasts;
    toasts.show("stay", false);
    // Taken at face value, -10 would lengthen the toast, NaN would spoil its remaining time for
    // good and infinity would end it at once.
    toasts.update(-10);
    toasts.update(std::numeric_limits<double>::quiet_NaN());
    toasts.update(std::numeric_limits<double>::infinity());
    ASSERT_EQ(toasts.visible().size(), 1u);
    EXPECT_DOUBLE_EQ(toasts.visible()[0].remaining, Toasts::kShortSeconds);
}

}  // namespace
}  // namespace ts
