/*
 * Feeds a log capture a long run of lines and a short one. It checks that a match is reported by
 * its line number, that moving past it hides what came before, and that the filter leaves the
 * count untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/LogCapture.h"

namespace ts {
namespace {

TEST(LogCapture, KeepsOnlyLinesAnExpectationCanStillMatchYetCountsEveryLine) {
    LogCapture log;
    log.keepOnly({"Proceed to level : 2", "Level done"});
    for (int ride = 0; ride < 10000; ++ride) {
        log.add("frame " + std::to_string(ride));
        if (ride == 5000) log.add("Proceed to level : 2");
    }
    log.add("Level done");
    // Line numbers count every line, kept or not.
    EXPECT_EQ(log.find("Proceed to level : 2"), 5002u);
    EXPECT_EQ(log.find("Level done"), 10002u);
    EXPECT_EQ(log.find("frame 3"), std::nullopt) << "no expectation looks for it";
    EXPECT_EQ(log.pendingCount(), 10002u);

    log.movePast(5002);
    EXPECT_EQ(log.mark(), 5002u);
    EXPECT_EQ(log.find("Proceed to level : 2"), std::nullopt) << "before the match point";
    EXPECT_EQ(log.pendingCount(), 5000u);
    // A failed expectation still shows what was logged last.
    EXPECT_EQ(log.lastPending(2), (std::vector<std::string>{"frame 9999", "Level done"}));
    log.movePast(10002);
    EXPECT_TRUE(log.lastPending(3).empty());
}

TEST(LogCapture, WithoutAFilterEveryLineCanBeFound) {
    LogCapture log;
    log.add("a");
    log.add("b");
    log.add("a");
    EXPECT_EQ(log.find("a"), 1u);
    log.movePast(1);
    EXPECT_EQ(log.find("a"), 3u);
    EXPECT_EQ(log.lastPending(5), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace ts
