/*
 * Plays the gameplay scene through ShellWorld, from the loading screen through objective, pause,
 * failure and completion to the next level or a restart. Tests enter through play, which stores a
 * level choice between opening the menu and opening gameplay, and then let frames pass with
 * seconds. State is read back from panels, labels, preferences and the clock. Since many results
 * arrive after a delay, checks come after the wait in which they fall due.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/services/Input.h"
#include "game/shell/GameplayScript_Handler.h"

namespace ts::test {
namespace {

class Gameplay : public ::testing::Test {
  protected:
    // The choice is written before the gameplay scene opens because that scene takes its level
    // from the stored SelectedLevel.
    void play(int level) {
        w.openMenu();
        w.engine.prefs().setInt(keys::SelectedLevel, level);
        w.openGameplay();
    }
    // Counts a second as 60 frames. Adding 0.5 before the cast rounds to the nearest frame, so
    // 1.05 gives 63 even if the product lands just under a whole number.
    void seconds(double s) { w.engine.runFrames(static_cast<int>(s * 60 + 0.5)); }
    double timeScale() const { return w.engine.clock().timeScale(); }
    int unlocked() const { return w.engine.prefs().getInt(keys::TotalLevelsUnlocked, 0); }
    ShellWorld w;
};

TEST_F(Gameplay, ALevelWithoutCutSceneShowsItsObjectiveWhenTheLoadingScreenGoes) {
    play(0);
    EXPECT_TRUE(w.loading->activeSelf());
    EXPECT_FALSE(w.gpButton->activeSelf());
    EXPECT_EQ(w.engine.prefs().getInt(keys::ComingFromGP), 1);
    EXPECT_EQ(SoundManager::live(w.engine)->musicSource->clip.name, "rideMusic");
    EXPECT_FLOAT_EQ(SoundManager::live(w.engine)->musicSource->volume, 0.65f);
    seconds(1.05);
    EXPECT_FALSE(w.loading->activeSelf());
    EXPECT_TRUE(w.objDialoug->activeSelf());
    EXPECT_EQ(w.objText->text, "Ride to flag 0");
}

TEST_F(Gameplay, TheCutSceneShowsTheObjectiveOnceAtItsEndOrAtASkip) {
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "watched");
        play(1);
        int ends = 0;
        // Attached after play, because the counter belongs on the model of the level just opened,
        // and each pass opens its own.
        w.handler()->currentLevelModel->onCutSceneEndEvent.addListener([&] { ++ends; });
        // The checks bracket the moment the skip button appears: still hidden after 2.95 seconds,
        // visible after 3.15.
        seconds(1.05 + 1.9);
        EXPECT_FALSE(w.skip->activeSelf());
        seconds(0.2);
        EXPECT_TRUE(w.skip->activeSelf());
        EXPECT_FALSE(w.objDialoug->activeSelf());
        if (skipped) {
            // Both ways of skipping are used back to back, and then the cut scene's normal running
            // time passes. The end event must still have fired once, so a repeated skip or a late
            // natural end adds nothing.
            w.handler()->skipButtonPressed();
            w.handler()->currentLevelModel->skipCutSceneHandler();
            EXPECT_TRUE(w.objDialoug->activeSelf());
        }
        seconds(2.5);
        EXPECT_TRUE(w.objDialoug->activeSelf());
        EXPECT_TRUE(w.gpButton->activeSelf());
        EXPECT_FALSE(w.skip->activeSelf());
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(Gameplay, ANotedPickOutsideTheLevelsPlaysTheLastLevelWithOneLogLine) {
    // With three levels the valid indexes are 0 to 2, so 9 falls back to 2.
    play(9);
    EXPECT_EQ(w.handler()->selectedLevel, 2);
    EXPECT_EQ(w.handler()->currentLevelModel->primaryObjective, "Ride to flag 2");
    EXPECT_TRUE(w.logged(
        "GameplayScript_Handler: SelectedLevel 9 is outside Levels (3 entries), playing level 2"));
}

TEST_F(Gameplay, TheBackKeyPausesInEveryStateAtAHundredthOfTheSpeed) {
    play(0);
    // Round 0 pauses plain play, round 1 the failed screen and round 2 the completed screen. Later
    // rounds resume first, to leave the pause that the round before ended in.
    for (int round = 0; round < 3; ++round) {
        if (round == 1) {
            w.handler()->resumeGameplay();
            w.handler()->levelFail_CompleteStatusEvent(false);
            seconds(2.1);
            EXPECT_TRUE(w.failed->activeSelf());
        }
        if (round == 2) {
            w.handler()->resumeGameplay();
            w.handler()->levelFail_CompleteStatusEvent(true);
            seconds(2.1);
            EXPECT_TRUE(w.complete->activeSelf());
            // The clock is at full speed here, so the 0.01 checked below must come from the key
            // press. In round 1 the failed screen already runs at 0.01.
            EXPECT_EQ(timeScale(), 1);
        }
        w.engine.input().press(Key::Escape);
        w.engine.runFrame();
        EXPECT_TRUE(w.pause->activeSelf()) << round;
        EXPECT_DOUBLE_EQ(timeScale(), 0.01) << round;
    }
}

TEST_F(Gameplay, TheCompletedScreenUnlocksTheNextLevelOnceAndCountsUpTheBalance) {
    play(0);
    w.handler()->levelFail_CompleteStatusEvent(true);
    std::vector<std::string> shown;
    // Collects each new label text until the balance of 600 appears. The limit of 200 frames ends
    // the loop if it never does, and recording after runFrame puts the final 600 in the list too.
    for (int i = 0; i < 200 && w.countUp->text != "600"; ++i) {
        w.engine.runFrame();
        if (!w.countUp->text.empty() && (shown.empty() || shown.back() != w.countUp->text))
            shown.push_back(w.countUp->text);
    }
    EXPECT_TRUE(w.complete->activeSelf());
    EXPECT_EQ(unlocked(), 1);
    // The starting 500 plus 100 for the completed level.
    EXPECT_EQ(w.balance(), 600);
    // 575 is written and replaced by the balance in the same step, so no frame shows it.
    EXPECT_EQ(shown.size(), 24u);
    // Guards the indexing below: size() - 2 would wrap around on a list with fewer than two
    // entries.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "0");
    EXPECT_EQ(shown[1], "25");
    EXPECT_EQ(shown[shown.size() - 2], "550");
    EXPECT_EQ(shown.back(), "600");
    // Completing level 0 again pays again but unlocks nothing more.
    w.handler()->levelFail_CompleteStatusEvent(true);
    seconds(2.05);
    EXPECT_EQ(unlocked(), 1);
    EXPECT_EQ(w.balance(), 700);
}

TEST_F(Gameplay, TheLastLevelUnlocksNothingAndNextGoesHome) {
    // Index 2 is the last of the three levels, so completing it must leave this value alone and
    // not raise it to 3.
    w.engine.prefs().setInt(keys::TotalLevelsUnlocked, 2);
    play(2);
    w.handler()->levelFail_CompleteStatusEvent(true);
    seconds(2.05);
    EXPECT_EQ(unlocked(), 2);
    w.handler()->next();
    w.engine.runFrames(3);
    // No scene at index 1 here: the load is refused and the level stays.
    EXPECT_EQ(w.engine.activeSceneName(), "ShellGameplay");
    EXPECT_EQ(w.engine.prefs().getInt(keys::SelectedLevel), 2);
    EXPECT_TRUE(w.loading->activeSelf());
}

TEST_F(Gameplay, NextReloadsWithTheFollowingLevel) {
    play(0);
    w.handler()->next();
    w.engine.runFrame();
    EXPECT_EQ(w.engine.prefs().getInt(keys::SelectedLevel), 1);
    EXPECT_EQ(w.handler()->currentLevelModel->primaryObjective, "Ride to flag 1");
}

TEST_F(Gameplay, RestartReloadsThisSceneBehindTheLoadingScreenWithItsPercentage) {
    play(2);
    seconds(1.05);
    // Pausing first lowers the time scale, so the check for 1 after the restart shows that the
    // restart itself brings back full speed.
    w.handler()->pauseGameDialoug();
    // The Ref turns false once the old handler is destroyed, which a raw pointer could not tell.
    // The wait below thus ends when the old handler is gone and a new one is present.
    Ref<GameplayScript_Handler> before(w.handler());
    before->loading_Text = w.timerText;  // a label the reload can be watched on
    before->restartGame();
    EXPECT_DOUBLE_EQ(timeScale(), 1);
    EXPECT_TRUE(w.loading->activeSelf());
    EXPECT_EQ(w.timerText->text, "0%");
    ASSERT_GT(w.runUntil([&] { return !before && w.handler(); }, 10), 0);
    w.engine.runFrame();
    EXPECT_EQ(w.engine.activeSceneName(), "ShellGameplay");
    ASSERT_NE(w.handler()->currentLevelModel.get(), nullptr);
    EXPECT_EQ(w.handler()->currentLevelModel->primaryObjective, "Ride to flag 2");
}

TEST_F(Gameplay, TheSelfFillingBarFillsPerPhysicsStep) {
    play(0);
    w.handler()->LoadingImage = w.spinner;
    w.handler()->Isloading = true;
    int steps = 0;
    // Counts physics steps and not frames. It is installed before another frame runs, so the count
    // starts together with the fill.
    w.engine.setPhysicsStepper([&](double) { ++steps; });
    ASSERT_GT(w.runUntil([&] { return !w.handler()->Isloading; }, 2000), 0);
    EXPECT_EQ(steps, 334);
    EXPECT_FLOAT_EQ(w.spinner->fillAmount, 1.f);
}

TEST_F(Gameplay, TheFailedScreenSlowsTheWorldAndWithoutLedgerNothingIsPaid) {
    // Must be set before play, which builds the scenes with or without the ledger.
    w.withLedger = false;
    play(0);
    w.handler()->levelFail_CompleteStatusEvent(false);
    seconds(2.05);
    EXPECT_DOUBLE_EQ(timeScale(), 0.01);
    w.handler()->resumeGameplay();
    w.handler()->levelFail_CompleteStatusEvent(true);
    seconds(2.05);
    // Unlocking works without a ledger; only the payment is dropped.
    EXPECT_EQ(unlocked(), 1);
    EXPECT_EQ(w.balance(), 0);
}

}  // namespace
}  // namespace ts::test
