/*
 * Checks the coin ledger against the preferences it stores to, using the fixture's rewards of 100,
 * 200 and 0 and prices of 0, 300 and 600.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ShellFixture.h"
#include "game/shell/StoreScriptHandler.h"

namespace ts::test {
namespace {

TEST(StoreScriptHandler, GrantsTheStartingBalanceOncePerInstallation) {
    ShellWorld w;
    w.openMenu();
    EXPECT_EQ(w.balance(), 500);
    // Emptying the balance shows that the stored FirstTimeComing_1 flag blocks a second grant: a
    // player with no coins gets nothing more.
    w.ledger()->setTotalEarnedCoins(0);
    w.ledger()->firstTimeComing(500);
    EXPECT_EQ(w.balance(), 0);
    EXPECT_EQ(w.engine.prefs().getInt(keys::FirstTimeComing_1), 1);
}

TEST(StoreScriptHandler, AffordabilityCountsEqualityAndTakesNothing) {
    ShellWorld w;
    w.openMenu();
    const struct {
        int balance, item;
        bool affordable;
    } cases[] = {{300, 1, true}, {299, 1, false}, {0, 0, true}, {599, 2, false}, {600, 2, true}};
    for (const auto& c : cases) {
        w.ledger()->setTotalEarnedCoins(c.balance);
        EXPECT_EQ(w.ledger()->buyCurrentProduct(c.item), c.affordable)
            << c.balance << " for " << c.item;
        // buyCurrentProduct() answers whether the balance covers the price and leaves it
        // untouched, so a caller has to take the coins itself.
        EXPECT_EQ(w.balance(), c.balance);
    }
}

TEST(StoreScriptHandler, ReadsTheBalanceAfreshEveryTime) {
    ShellWorld w;
    w.openMenu();
    // Written past the ledger, so a cached balance would still say 500. The getter must run before
    // the field is checked, because it refreshes totalEarnedCoins.
    w.engine.prefs().setInt(keys::TotalCoinsEarned, 42);
    EXPECT_EQ(w.ledger()->getTotalEarnedCoins(), 42);
    EXPECT_EQ(w.ledger()->totalEarnedCoins, 42);
}

TEST(StoreScriptHandler, EntriesOutsideTheArraysAreLoggedNotRead) {
    ShellWorld w;
    w.openMenu();
    EXPECT_EQ(w.ledger()->getRewardOfLevel(7), 0);
    EXPECT_EQ(w.ledger()->getRewardOfLevel(-1), 0);
    // An unknown item costs the largest int rather than 0, so it is out of reach instead of free.
    EXPECT_EQ(w.ledger()->returnCostOfProduct(3), std::numeric_limits<int>::max());
    EXPECT_FALSE(w.ledger()->buyCurrentProduct(3));
    EXPECT_TRUE(w.logged("StoreScriptHandler: no reward for level 7 (rewardPerLevels has 3)"));
    EXPECT_TRUE(w.logged("StoreScriptHandler: no price for item 3 (costOfProduct has 3)"));
}

TEST(StoreScriptHandler, TheFirstLedgerOutlivesSceneLoadsAndCopiesRemoveThemselves) {
    ShellWorld w;
    w.openMenu();
    StoreScriptHandler* first = w.ledger();
    w.openGameplay();
    // The gameplay scene brings a second ledger; this extra frame lets it go before the count.
    w.engine.runFrame();
    EXPECT_EQ(w.ledger(), first);
    EXPECT_EQ(w.engine.findComponents<StoreScriptHandler>(true).size(), 1u);
}

}  // namespace
}  // namespace ts::test
