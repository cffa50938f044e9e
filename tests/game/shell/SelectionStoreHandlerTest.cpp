/*
 * Walks the player selection store as a customer would: moving with the arrows, buying, and
 * choosing an item. The fixture opens the menu, shows the selection screen and runs a frame, so
 * each test begins on item 0 with the store already started. Purchases connect three places that
 * must agree: the coin ledger, the unlock preferences and the buttons on show.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/SelectionStoreHandler.h"

namespace ts::test {
namespace {

class SelectionStore : public ::testing::Test {
  protected:
    void SetUp() override {
        w.openMenu();
        w.menu()->showSelectionScene();
        w.engine.runFrame();  // the store first runs once its screen is up
    }
    // Reads the preference and not the buttons, so a test can tell a stored unlock from a mere
    // change on screen.
    bool locked(int item) { return w.engine.prefs().getInt(keys::UnlockedPlayer(item)) != 1; }
    ShellWorld w;
};

TEST_F(SelectionStore, AFreshInstallationUnlocksOnlyItemZero) {
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_TRUE(w.select->activeSelf());
    EXPECT_FALSE(w.buy->activeSelf());
    EXPECT_FALSE(w.left->activeSelf());
    EXPECT_TRUE(w.right->activeSelf());
}

// Steps through items 0, 1, 2, 1, 0. Both arrows show in the middle, and at either end the one
// that would lead outside is hidden.
TEST_F(SelectionStore, ArrowsHideAtBothEndsAndTheItemOnShowFollows) {
    w.store->leftRightState(true);
    EXPECT_TRUE(w.left->activeSelf());
    EXPECT_TRUE(w.right->activeSelf());
    EXPECT_FALSE(w.items[0]->activeSelf());
    EXPECT_TRUE(w.items[1]->activeSelf());
    EXPECT_EQ(w.costText->text, "300");
    EXPECT_TRUE(w.buy->activeSelf());
    w.store->leftRightState(true);
    EXPECT_TRUE(w.left->activeSelf());
    EXPECT_FALSE(w.right->activeSelf());
    EXPECT_EQ(w.costText->text, "600");
    w.store->leftRightState(false);
    w.store->leftRightState(false);
    EXPECT_FALSE(w.left->activeSelf());
    EXPECT_TRUE(w.right->activeSelf());
    EXPECT_TRUE(w.items[0]->activeSelf());
}

TEST_F(SelectionStore, AnExactPriceBuysAndLeavesNothing) {
    // Exactly the price of item 1, so the purchase must accept equality and leave 300 - 300 = 0.
    w.ledger()->setTotalEarnedCoins(300);
    w.store->leftRightState(true);
    w.store->buyProduct();
    EXPECT_EQ(w.balance(), 0);
    EXPECT_EQ(w.store->temp, 0);
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(w.select->activeSelf());
    EXPECT_FALSE(w.buy->activeSelf());
    EXPECT_FALSE(w.cost->activeSelf());
    for (auto& label : w.coinLabels) EXPECT_EQ(label->text, "0");
}

TEST_F(SelectionStore, TooFewCoinsShowTheNoticeAndChangeNothing) {
    // One coin short of the price of 300, the closest balance that must be refused.
    w.ledger()->setTotalEarnedCoins(299);
    w.store->leftRightState(true);
    w.store->buyProduct();
    EXPECT_TRUE(w.notEnough->activeSelf());
    EXPECT_EQ(w.balance(), 299);
    EXPECT_TRUE(locked(1));
    EXPECT_TRUE(w.buy->activeSelf());
}

TEST_F(SelectionStore, OnlyTheValueOneCountsAsUnlocked) {
    // Written before stepping to item 1, so the value is there when its buttons are set.
    w.engine.prefs().setInt(keys::UnlockedPlayer(1), 2);
    w.store->leftRightState(true);
    EXPECT_TRUE(w.buy->activeSelf());
    EXPECT_FALSE(w.select->activeSelf());
}

TEST_F(SelectionStore, ChoosingRemembersTheItemAndOpensLevelSelection) {
    w.store->selectedPlayer();
    // The default of -1 separates a stored choice of item 0 from no choice at all.
    EXPECT_EQ(w.engine.prefs().getInt(keys::currentSelectedPlayer, -1), 0);
    EXPECT_TRUE(w.levelSelection->activeSelf());
    EXPECT_FALSE(w.selection->activeSelf());
}

}  // namespace
}  // namespace ts::test
