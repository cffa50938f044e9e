/*
 * Checks LocalTime in two parts: the static conversions between text and instants, and the clock
 * object that supplies the current time. Text goes through parse and toText, which use the process
 * time zone and a fixed month/day/year layout with whole seconds. The clock either follows the
 * system time or, after useVirtualClock, stands still until it is advanced. Most clock tests build
 * their start instant with the helper at and measure results with minutesBetween.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "engine/services/LocalTime.h"

namespace ts {
namespace {

using std::chrono::seconds;

// Turns a known good text into an instant. A bad text marks the test as failed but still returns a
// default instant, because the ASSERT macros cannot be used in a function that returns a value.
LocalTime::Point at(std::string_view text) {
    const auto point = LocalTime::parse(text);
    EXPECT_TRUE(point.has_value()) << text;
    return point.value_or(LocalTime::Point{});
}

class LocalTimeRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(LocalTimeRoundTrip, TextReadsBackToTheSameText) {
    EXPECT_EQ(LocalTime::toText(at(GetParam())), GetParam());
}

// Covers both leap day rules that allow 29 February: 2024 is divisible by 4, and 2000 by 400. The
// others sit at the edges of years and days.
INSTANTIATE_TEST_SUITE_P(Texts, LocalTimeRoundTrip,
                         ::testing::Values("12/29/2026 22:40:05", "01/01/2000 00:00:00",
                                           "02/29/2024 12:00:00", "02/29/2000 23:59:59",
                                           "12/31/9999 23:59:59", "01/01/1900 08:30:00"));

TEST(LocalTime, NowFormatsAndParsesBackToTheSecond) {
    const LocalTime clock;
    const auto now = clock.now();
    const auto back = LocalTime::parse(LocalTime::toText(now));
    ASSERT_TRUE(back);
    // The text carries no fraction, so the instant read back equals now cut down to the whole
    // second.
    EXPECT_EQ(*back, std::chrono::floor<seconds>(now));
}

class LocalTimeRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(LocalTimeRejects, MalformedText) {
    EXPECT_FALSE(LocalTime::parse(GetParam()));
}

// Parsing is strict about both values and shape. Impossible dates are refused rather than rolled
// over, so 02/30 does not become a day in March, and 1900 has no leap day because it divides by
// 100 but not by 400. Second 60 is refused, as are missing leading zeros, signs, other separators
// and any extra character at either end.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalTimeRejects,
    ::testing::Values("", " ", "13/01/2026 00:00:00", "00/10/2026 00:00:00", "02/30/2026 10:00:00",
                      "02/29/2026 10:00:00", "02/29/1900 10:00:00", "04/31/2026 10:00:00",
                      "01/00/2026 10:00:00", "01/01/0000 10:00:00", "01/01/2026 24:00:00",
                      "01/01/2026 23:60:00", "01/01/2026 23:59:60", "12/29/2026 22:40:05 ",
                      "12/29/2026 22:40:05x", " 12/29/2026 22:40:05", "12-29-2026 22:40:05",
                      "12/29/2026T22:40:05", "12/29/2026 22.40.05", "1/2/2026 3:04:05",
                      "12/29/26 22:40:05", "+2/29/2026 22:40:05", "12/29/2026 22:4-:05",
                      "2026-12-29 22:40:05", "12/29/2026", "garbage text here!!"));

TEST(LocalTime, ParsesInTheProcessTimeZone) {
    // The same text is a different instant in another zone; the zone is read per call.
    const char* saved = std::getenv("TZ");
    // A copy, because the setenv calls below may invalidate the pointer from getenv.
    const std::string previous = saved ? saved : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const auto utc = LocalTime::parse("06/15/2026 12:00:00");
    ::setenv("TZ", "Asia/Kolkata", 1);
    ::tzset();
    const auto india = LocalTime::parse("06/15/2026 12:00:00");
    // The zone is restored before the first assertion that can leave the test, so a failure here
    // cannot change the zone for later tests. An unset TZ is unset again rather than left empty.
    if (saved)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    ASSERT_TRUE(utc && india);
    // Noon in India, at UTC+5:30, is 06:30 UTC, which lies 5.5 hours or 330 minutes before noon
    // UTC.
    EXPECT_DOUBLE_EQ(LocalTime::minutesBetween(*utc, *india), 330.0);
}

TEST(LocalTime, RejectsEmbeddedNul) {
    // The length of 19 equals that of a valid text, so a length check alone would let this
    // through; the NUL stands where the last digit belongs.
    EXPECT_FALSE(LocalTime::parse(std::string_view("12/29/2026 22:40:0\0", 19)));
}

TEST(LocalTime, MinutesBetweenKeepsSignAndFraction) {
    const auto a = at("12/29/2026 22:40:05");
    // The result is the first instant minus the second, so 90 seconds later gives 1.5 and swapping
    // the arguments gives -1.5.
    EXPECT_DOUBLE_EQ(LocalTime::minutesBetween(a + seconds(90), a), 1.5);
    EXPECT_DOUBLE_EQ(LocalTime::minutesBetween(a, a + seconds(90)), -1.5);
    EXPECT_DOUBLE_EQ(LocalTime::minutesBetween(a, a), 0.0);
    EXPECT_DOUBLE_EQ(LocalTime::minutesBetween(a + std::chrono::milliseconds(1500), a), 0.025);
    // Across a month end, measured on the instants rather than on the fields.
    EXPECT_DOUBLE_EQ(
        LocalTime::minutesBetween(at("01/01/2027 00:00:30"), at("12/31/2026 23:59:00")), 1.5);
}

TEST(LocalTime, VirtualClockMovesOnlyByAdvances) {
    LocalTime clock;
    const auto start = at("12/29/2026 22:40:05");
    clock.useVirtualClock(start);
    EXPECT_EQ(clock.mode(), LocalTime::Mode::Virtual);
    EXPECT_EQ(clock.now(), start);
    for (int frame = 0; frame < 60; ++frame) clock.advanceVirtual(1.0 / 60.0);
    // Sixty steps of 1/60 second add up to one second, which is 1/60 of a minute. The tolerance
    // allows for rounding in each step.
    EXPECT_NEAR(LocalTime::minutesBetween(clock.now(), start), 1.0 / 60.0, 1e-6);
    clock.advanceMinutes(30);
    // One second from the frames plus 30 minutes turns 22:40:05 into 23:10:06. The text drops
    // fractions, so the sixty steps must not add up to less than a full second.
    EXPECT_EQ(LocalTime::toText(clock.now()), "12/29/2026 23:10:06");
    clock.advanceMinutes(-30);
    EXPECT_EQ(LocalTime::toText(clock.now()), "12/29/2026 22:40:06");
}

// Negative frame times, NaN and infinities must leave the clock untouched. A negative skip through
// advanceMinutes is valid, though, as long as it is finite.
TEST(LocalTime, IgnoresNonsenseAdvances) {
    LocalTime clock;
    const auto start = at("12/29/2026 22:40:05");
    clock.useVirtualClock(start);
    clock.advanceVirtual(-5);
    clock.advanceVirtual(std::numeric_limits<double>::quiet_NaN());
    clock.advanceVirtual(std::numeric_limits<double>::infinity());
    clock.advanceMinutes(std::numeric_limits<double>::quiet_NaN());
    clock.advanceMinutes(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.now(), start);
}

TEST(LocalTime, WallClockIgnoresFrameAdvancesButHonoursSkips) {
    LocalTime clock;
    ASSERT_EQ(clock.mode(), LocalTime::Mode::Wall);
    const auto before = clock.now();
    clock.advanceVirtual(3600);
    // Had the 3600 seconds been applied, the difference would be at least 60 minutes; under one
    // minute leaves room for the real time the test takes.
    EXPECT_LT(LocalTime::minutesBetween(clock.now(), before), 1.0);
    clock.advanceMinutes(120);
    EXPECT_GE(LocalTime::minutesBetween(clock.now(), before), 120.0);
}

TEST(LocalTime, VirtualClockStartsAtLaunchTime) {
    LocalTime clock;
    const auto before = std::chrono::system_clock::now();
    clock.useVirtualClock();
    const auto after = std::chrono::system_clock::now();
    // The lower bound is cut to whole microseconds, so a clock that keeps its start at that
    // precision may read slightly earlier than the untrimmed time.
    EXPECT_GE(clock.now(), std::chrono::floor<std::chrono::microseconds>(before));
    EXPECT_LE(clock.now(), after);
}

}  // namespace
}  // namespace ts
