/*
 * Follows the countdown from its label through the warning colours to the extra-time offer, whose
 * spinner ends the level unless extra time is granted. Tests set the timer's time directly to skip
 * the wait, then run a counted number of 1/60 s frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShellFixture.h"
#include "engine/ui/CountdownPulse.h"
#include "game/shell/TimerScript.h"

namespace ts::test {
namespace {

// 59.98 must not round up to a minute, minutes may take more than two digits, and negative time
// shows as zero. The last case is 60 * 2^70 s, that is 2^70 minutes, more than a 64-bit integer
// holds.
TEST(TimerScriptLabel, MinutesAndSecondsRoundedDown) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{75.3f, "Time Left: 01:15"},
                 {9.99f, "Time Left: 00:09"},
                 {59.98f, "Time Left: 00:59"},
                 {60.f, "Time Left: 01:00"},
                 {6000.f, "Time Left: 100:00"},
                 {0.f, "Time Left: 00:00"},
                 {-2.f, "Time Left: 00:00"},
                 {std::ldexp(60.f, 70), "Time Left: 1180591620717411303424:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimerScript::timeLabel(c.seconds), c.text) << c.seconds;
}

class ShellCountdown : public ::testing::Test {
  protected:
    // The allowances go in before openGameplay(), which copies them into the level templates. The
    // 70 frames outlast the one-second loading screen, and then the countdown is started by hand.
    // A second call in the same test reloads both scenes and gives a new timer.
    void start(float allowance) {
        w.allowances = {allowance, allowance, allowance};
        w.openMenu();
        w.openGameplay();
        w.engine.runFrames(70);
        w.handler()->displayTimerScript();
    }
    ShellWorld w;
};

TEST_F(ShellCountdown, CountsFromTheAllowanceAndTurnsRedBelowTenSecondsForGood) {
    start(60);
    w.engine.runFrames(2);  // it starts with the next frame and writes after its first wait
    EXPECT_EQ(w.timerText->text, "Time Left: 00:59");
    // Six frames take 0.1 s, leaving about 9.95 s: below ten, so the label is red and reads 9.
    w.timer()->time = 10.05f;
    w.engine.runFrames(6);
    EXPECT_EQ(w.timerText->text, "Time Left: 00:09");
    EXPECT_EQ(w.timerText->color, (Color{1, 0, 0, 1}));
    // Back at nearly 40 s, the label must keep its red.
    w.timer()->time += 30;
    w.engine.runFrames(2);
    EXPECT_EQ(w.timerText->color, (Color{1, 0, 0, 1}));
}

// Over the red it turns below 10 s, the label pulses in the last five; with extra time it stops
// pulsing and stays red.
TEST_F(ShellCountdown, PulsesInTheLastFiveSecondsUntilExtraTimeComes) {
    start(60);
    w.timer()->time = 5.3f;
    w.engine.runFrames(6);
    // The fixture puts just a Label on this object, so the pulse must have been added by the code
    // under test.
    const CountdownPulse* pulse = w.timerText->object().get<CountdownPulse>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->warning());
    // About 5.2 s were left after the first six frames; thirty more leave about 4.7 s, inside the
    // last five.
    w.engine.runFrames(30);
    EXPECT_EQ(w.timerText->text, "Time Left: 00:04");
    EXPECT_TRUE(pulse->warning());
    w.timer()->time += 20;
    w.engine.runFrames(2);
    EXPECT_FALSE(pulse->warning());
    EXPECT_EQ(pulse->drawnScale(), 1);
    EXPECT_EQ(pulse->drawnColor(w.timerText->color), (Color{1, 0, 0, 1}));
}

TEST_F(ShellCountdown, TheOfferAppearsAndTheSpinnerFailsTheLevelIn248FramesAtAnyTimeScale) {
    for (double scale : {1.0, 0.01}) {
        SCOPED_TRACE(scale);
        start(60);
        w.engine.runFrame();
        // Slowed down only after the countdown has started, since start() counts on its 70 frames
        // lasting over a second.
        w.engine.clock().setTimeScale(scale);
        // At or below 0.5 s the next frame stops the clock and shows the offer.
        w.timer()->time = 0.4f;
        w.engine.runFrame();
        EXPECT_TRUE(w.offer->activeSelf());
        EXPECT_TRUE(w.timer()->stopTimer);
        // Kept in a local so that the condition watches this same timer throughout.
        TimerScript* timer = w.timer();
        const int frames = w.runUntil([&] { return !timer->object().activeSelf(); }, 400);
        // The spinner needs the same number of frames at scale 0.01 as at 1, so it does not follow
        // scaled time. The frame that showed the offer is the first of the 248.
        EXPECT_EQ(frames, 247);  // the offer's frame filled the first step
        // Normal speed comes back for the failed screen, checked about two seconds later, and for
        // the next pass through start().
        w.engine.clock().setTimeScale(1);
        w.engine.runFrames(125);
        EXPECT_TRUE(w.failed->activeSelf());
    }
}

TEST_F(ShellCountdown, AFinishThatStopsBothFlagsKeepsTheOfferAway) {
    start(60);
    // Both flags are set before the time drops to 0, which would otherwise bring up the offer. The
    // 300 frames outlast the spinner's 248, so a spinner left running would show.
    w.timer()->stopSpinner = true;
    w.timer()->stopTimer = true;
    w.handler()->levelFail_CompleteStatusEvent(true);
    w.timer()->time = 0;
    w.engine.runFrames(300);
    EXPECT_TRUE(w.complete->activeSelf());
    EXPECT_FALSE(w.offer->activeSelf());
    EXPECT_FALSE(w.failed->activeSelf());
    EXPECT_EQ(w.spinner->fillAmount, 0.f);
}

TEST_F(ShellCountdown, TheExtraTimeGrantRestartsCounting) {
    start(60);
    w.timer()->time = 0.3f;
    w.engine.runFrames(20);
    ASSERT_TRUE(w.offer->activeSelf());
    // The grant hides the offer, empties the partly filled spinner and lets the clock run again.
    // 0.3 s left plus 20 s, less the 60 frames that follow, gives 19.3 s.
    w.handler()->HandleRewardBasedVideoRewarded();
    EXPECT_FALSE(w.offer->activeSelf());
    EXPECT_EQ(w.spinner->fillAmount, 0.f);
    EXPECT_FALSE(w.timer()->stopTimer);
    w.engine.runFrames(60);
    EXPECT_NEAR(w.timer()->time, 19.3f, 0.1f);
    EXPECT_EQ(w.timerText->text, "Time Left: 00:19");
    EXPECT_FALSE(w.failed->activeSelf());
}

}  // namespace
}  // namespace ts::test
