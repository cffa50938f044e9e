/*
 * Checks two arithmetic helpers of the shell at the inputs where rounding or overflow would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/shell/ShellSupport.h"

namespace ts::test {
namespace {

// 0.57f lies just below 0.57, but times 100 in float it rounds to 57; in double it would stay
// below and truncate to 56. NaN and infinity have no integer value, so they must give 0%.
TEST(ShellPercentText, TruncatesTheSinglePrecisionPercentage) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.f, "0%"},           {0.57f, "57%"},
                 {0.999f, "99%"},       {0.9f, "90%"},
                 {1.f, "100%"},         {0.0049f, "0%"},
                 {std::nanf(""), "0%"}, {std::numeric_limits<float>::infinity(), "0%"}};
    for (const auto& c : cases) EXPECT_EQ(shell::percentText(c.progress), c.text) << c.progress;
}

// lo - 1 and hi + 1 both leave the 32-bit range, so the result has to stop at the limit instead of
// wrapping round.
TEST(ShellSpendCoins, HeldWithinThe32BitRange) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(shell::spendCoins(lo, 1), lo);
    EXPECT_EQ(shell::spendCoins(hi, -1), hi);
}

}  // namespace
}  // namespace ts::test
