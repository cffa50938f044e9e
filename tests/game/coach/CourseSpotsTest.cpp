#include <gtest/gtest.h>

#include "game/coach/CourseSpots.h"

namespace ts {
namespace {

// Only ground that throws the rider up into the air is a kicker: not a drop off level ground, a
// hill, a ramp that stays up or the edge of a gap.
TEST(CourseSpots, FindsTheKickersAndBarriersOfACourse) {
    const CoursePlan plan =
        CoursePlan::read({"flat 14", "kicker 0.7", "flat 1.5", "barrier", "flat 10", "drop 1",
                          "flat 5", "hill 1.2 over 12", "ramp 2 over 10", "flat 3", "gap 3",
                          "flat 14", "kicker 1.2 over 4", "gap 3", "flat 8", "finish"},
                         {});
    ASSERT_TRUE(plan.errors.empty());
    const CourseSpots spots = CourseSpots::read(plan);
    ASSERT_EQ(spots.kickers.size(), 2u);
    EXPECT_NEAR(spots.kickers[0].rampStart, 14, 0.01);
    EXPECT_NEAR(spots.kickers[0].lip, 14 + 1.75, 0.01);
    const double second = 14 + 1.75 + 0.05 + 1.5 + 10 + 0.05 + 5 + 12 + 10 + 3 + 3 + 14;
    EXPECT_NEAR(spots.kickers[1].rampStart, second, 0.05);
    EXPECT_NEAR(spots.kickers[1].lip, second + 4, 0.05);
    ASSERT_EQ(spots.barriers.size(), 1u);
    EXPECT_NEAR(spots.barriers[0], 14 + 1.75 + 0.05 + 1.5, 0.01);
    EXPECT_EQ(spots.kickerBefore(spots.barriers[0], 3), &spots.kickers[0]);
    EXPECT_EQ(spots.kickerBefore(spots.barriers[0] + 5, 3), nullptr);
}

}  // namespace
}  // namespace ts
