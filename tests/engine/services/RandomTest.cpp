/*
 * Checks that Random is repeatable for a given seed and that its two range overloads respect their
 * bounds. The integer overload leaves out the upper bound, while the float overload allows it.
 * Every generator here has a fixed seed, so the statistical checks give the same result on each
 * run. An empty or unusable range yields the lower bound instead of an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

#include "engine/services/Random.h"

namespace ts {
namespace {

// Advances the generator it is given, so two calls on the same object continue one sequence rather
// than repeat it.
std::vector<int> draws(Random& random, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.range(0, 1000000));
    return out;
}

TEST(Random, SameSeedGivesSameSequence) {
    Random a(42), b(42), c(43);
    const auto first = draws(a, 50);
    EXPECT_EQ(first, draws(b, 50));
    EXPECT_NE(first, draws(c, 50));
    a.seed(42);
    EXPECT_EQ(draws(a, 50), first);
}

// The order of the calls is part of what is pinned: the integer and float draws share one
// generator, so an added, removed or moved draw can change the values after it.
TEST(Random, SequenceOfASeedIsPinned) {
    // Recorded headless runs depend on these exact values; a change of the sampling shows here.
    Random random(7);
    for (const int expected : {5, 2, 1, 6, 3}) EXPECT_EQ(random.range(0, 10), expected);
    for (const int expected : {435347, 259287, -277721})
        EXPECT_EQ(random.range(-1000000, 1000000), expected);
    EXPECT_FLOAT_EQ(random.range(0.3f, 1.3f), 1.27798951f);
    EXPECT_FLOAT_EQ(random.range(0.3f, 1.3f), 0.608012736f);
}

struct IntCase {
    int min, max;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.min << " to " << c.max;
}

class RandomIntRange : public ::testing::TestWithParam<IntCase> {};

// 2000 draws per case also show that a small range is fully covered: for -5 to 5 the ten values -5
// to 4 must all turn up.
TEST_P(RandomIntRange, StaysWithinHalfOpenBounds) {
    const auto [min, max] = GetParam();
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LT(value, max);
        seen.insert(value);
    }
    // Widened before subtracting, since the full int range spans 4294967295, which does not fit in
    // an int.
    const long long span = static_cast<long long>(max) - min;
    if (span <= 10) {
        EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value reached";
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRange,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{-5, 5},
                                           IntCase{0, 7}, IntCase{100, 103},
                                           IntCase{std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()},
                                           IntCase{-3, 0}));

// Covers equal and reversed bounds alike: 5 to 4 gives 5, and 0 to -10 gives 0.
TEST(Random, EmptyIntegerRangeGivesMin) {
    Random random(3);
    for (const auto [min, max] : {IntCase{5, 5}, IntCase{5, 4}, IntCase{0, -10}})
        EXPECT_EQ(random.range(min, max), min) << min << ".." << max;
}

struct FloatCase {
    float min, max;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.min << " to " << c.max;
}

class RandomFloatRange : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloatRange, StaysWithinClosedBoundsAndSpreads) {
    const auto [min, max] = GetParam();
    Random random(9);
    // Started at the opposite ends, so the first draw replaces both unless it lies on a bound.
    float low = max, high = min;
    for (int i = 0; i < 5000; ++i) {
        const float value = random.range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LE(value, max);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    const float span = max - min;
    // The draws must come within one percent of each end. For 0.3 to 1.3 that means a value below
    // 0.31 and one above 1.29.
    EXPECT_LT(low, min + span * 0.01f);
    EXPECT_GT(high, max - span * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRange,
                         ::testing::Values(FloatCase{0.3f, 1.3f}, FloatCase{-1.f, 1.f},
                                           FloatCase{0.f, 1e-6f}, FloatCase{-1e6f, 1e6f}));

// The lower bound comes back even when it is itself NaN. That case needs isnan, because NaN never
// compares equal to anything, including itself.
TEST(Random, DegenerateFloatRangeGivesMin) {
    Random random(3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(random.range(2.f, 2.f), 2.f);
    EXPECT_EQ(random.range(2.f, 1.f), 2.f);
    EXPECT_EQ(random.range(0.f, nan), 0.f);
    EXPECT_TRUE(std::isnan(random.range(nan, 1.f)));
    EXPECT_EQ(random.range(0.f, inf), 0.f);
}

}  // namespace
}  // namespace ts
