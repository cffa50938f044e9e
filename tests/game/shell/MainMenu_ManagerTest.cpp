/*
 * Opens the main menu in a fresh ShellWorld per test and checks its balance labels, panel
 * navigation, sound switch, level picks and loading bar. Menu methods are called directly, as
 * button presses would call them, and the results are read from panels, preferences and the sound
 * objects. Preferences and listener volume outlast a menu within one world, whereas soundState
 * starts anew with each menu. What a menu should find on opening therefore has to be prepared
 * before openMenu.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/audio/Audio.h"
#include "game/shell/MainMenu_Manager.h"

namespace ts::test {
namespace {

TEST(MainMenu_Manager, AFreshMenuShowsTheStartingBalanceEverywhereAndOpensOnlyLevelZero) {
    ShellWorld w;
    w.openMenu();
    for (auto& label : w.coinLabels) EXPECT_EQ(label->text, "500");
    w.menu()->showLevelSelection();
    EXPECT_FALSE(w.locks[0]->activeSelf());
    EXPECT_TRUE(w.locks[1]->activeSelf());
    EXPECT_TRUE(w.locks[2]->activeSelf());
    EXPECT_EQ(w.engine.clock().timeScale(), 1);
}

TEST(MainMenu_Manager, ResetsComingFromGameplayAndStartsTheMenuMusicAtFullVolume) {
    ShellWorld w;
    // Starts at 1 so that the 0 read below must have been written by the menu; the default of -1
    // would reveal a missing key.
    w.engine.prefs().setInt(keys::ComingFromGP, 1);
    w.openMenu();
    EXPECT_EQ(w.engine.prefs().getInt(keys::ComingFromGP, -1), 0);
    auto* sound = SoundManager::live(w.engine);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->musicSource->clip.name, "menuMusic");
    EXPECT_TRUE(sound->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(sound->musicSource->volume, 1.f);
}

TEST(MainMenu_Manager, BackWalksTheChainOneStepAtATime) {
    ShellWorld w;
    w.openMenu();
    auto* m = w.menu();
    m->showSelectionScene();
    m->showLevelSelection();
    m->backFromLevelSelection();
    EXPECT_TRUE(w.selection->activeSelf());
    EXPECT_FALSE(w.levelSelection->activeSelf());
    EXPECT_FALSE(w.mainPanel->activeSelf());
    m->backFromLevelSelection();
    EXPECT_TRUE(w.mainPanel->activeSelf());
    EXPECT_FALSE(w.selection->activeSelf());
    m->backFromLevelSelection();  // nothing further back
    EXPECT_TRUE(w.mainPanel->activeSelf());
}

TEST(MainMenu_Manager, TheSoundSwitchStartsAtOnWithEveryMenuAndLeavesTheVolume) {
    ShellWorld w;
    w.openMenu();
    w.menu()->SoundToggle();
    EXPECT_EQ(Audio::of(w.engine).listenerVolume(), 0.f);
    EXPECT_EQ(w.soundButton->sprite.name, "soundOff");
    w.openMenu();
    EXPECT_TRUE(w.menu()->soundState);
    EXPECT_EQ(Audio::of(w.engine).listenerVolume(), 0.f);
    // The reopened menu believes sound is on while the listener is still at 0. This first press
    // therefore switches to off and changes nothing audible, and the second one brings the volume
    // back to 1.
    w.menu()->SoundToggle();
    EXPECT_EQ(Audio::of(w.engine).listenerVolume(), 0.f);
    w.menu()->SoundToggle();
    EXPECT_EQ(Audio::of(w.engine).listenerVolume(), 1.f);
    EXPECT_EQ(w.soundButton->sprite.name, "soundOn");
}

TEST(MainMenu_Manager, ALockedPickDoesNothingAndAnOpenOneIsStoredBeforeTheLoad) {
    ShellWorld w;
    w.openMenu();
    w.menu()->showLevelSelection();
    w.menu()->selectLevel(1);
    EXPECT_FALSE(w.loadingPanel->activeSelf());
    EXPECT_EQ(w.engine.prefs().getInt(keys::SelectedLevel, -1), -1);
    // A leftover value that the pick of level 0 has to overwrite, or gameplay would open with the
    // old choice.
    w.engine.prefs().setInt(keys::SelectedLevel, 5);
    w.menu()->selectLevel(0);
    EXPECT_EQ(w.engine.prefs().getInt(keys::SelectedLevel, -1), 0);
    EXPECT_TRUE(w.loadingPanel->activeSelf());
    EXPECT_EQ(w.percent->text, "0%");
    EXPECT_EQ(w.runUntil([&] { return w.engine.activeSceneName() == "ShellGameplay"; }, 30) > 0,
              true);
}

TEST(MainMenu_Manager, TheSelfFillingBarTakes167Frames) {
    ShellWorld w;
    w.openMenu();
    w.menu()->isLoading = true;
    // runUntil returns the number of frames it ran, so the result is the fill time itself; 400 is
    // just a ceiling above the expected 167.
    const int frames = w.runUntil([&] { return !w.menu()->isLoading; }, 400);
    EXPECT_EQ(frames, 167);
    EXPECT_FLOAT_EQ(w.bar->fillAmount, 1.f);
}

TEST(MainMenu_Manager, TheVideoGrantSaturates) {
    ShellWorld w;
    w.openMenu();
    // Leaves room for 10 more coins. The grant is larger, so a plain addition would overflow int,
    // and the balance must stop at the maximum instead.
    w.ledger()->setTotalEarnedCoins(std::numeric_limits<int>::max() - 10);
    w.menu()->HandleOnRewardedVideoCompleted();
    EXPECT_EQ(w.balance(), std::numeric_limits<int>::max());
}

TEST(MainMenu_Manager, WorksWithoutLedgerAndSaysSo) {
    ShellWorld w;
    // Has to come before openMenu, because the menu hands out the starting balance as it opens.
    w.withLedger = false;
    w.openMenu();
    EXPECT_TRUE(w.logged("MainMenu_Manager: no coin ledger, no starting balance"));
    EXPECT_EQ(w.balance(), 0);
}

}  // namespace
}  // namespace ts::test
