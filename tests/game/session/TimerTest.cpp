#include <gtest/gtest.h>

#include <string>

#include "ModeSceneFixture.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CountdownPulse.h"
#include "game/session/Timer.h"

namespace ts::test {
namespace {

TEST(TimerLabel, ShowsWholeMinutesAndSecondsZeroPadded) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {45, "00 : 45"},  {61.5f, "01 : 01"},  {0.5f, "00 : 00"}, {0, "00 : 00"},
        {-3, "00 : 00"},  {59.99f, "00 : 59"}, {60, "01 : 00"},   {9.98f, "00 : 09"},
        {599, "09 : 59"}, {6000, "100 : 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Timer::timeLabel(c.seconds), c.text) << c.seconds;
}

TEST(TimerLabel, DisplayTimeIsABindableOperation) {
    ModeScene s{std::string(gameplay::kSceneName)};
    ASSERT_TRUE(s.timer->invoke("DisplayTime", Arg{61.5f}));
    EXPECT_EQ(s.timeText->text, "01 : 01");
}

TEST(Countdown, CountsScaledTimeAndShowsIt) {
    ModeScene s{std::string(gameplay::kSceneName), {.Tvalue = 45.5f}};
    s.start();
    EXPECT_FLOAT_EQ(s.timer->Tvalue, 45.48f);
    EXPECT_EQ(s.timeText->text, "00 : 45");
    s.engine.runFrames(50);
    EXPECT_EQ(s.timeText->text, "00 : 44");
}

TEST(Countdown, StandsStillWhileTheControllerIsPaused) {
    ModeScene s{std::string(gameplay::kSceneName)};
    s.start();
    gameplay::instance(s.engine)->PauseGame();
    s.engine.runFrames(1);  // the pause reaches the time scale from the next frame
    const float left = s.timer->Tvalue;
    s.engine.runFrames(60);
    EXPECT_EQ(s.timer->Tvalue, left);
}

struct TimeOutCase {
    std::string_view scene;
    int panel;  // the running mode's failure panel
};

class CountdownTimeOut : public ::testing::TestWithParam<TimeOutCase> {};

// The scene puts the controller before its Timer: the controller's per-frame step runs first,
// so the time-out's time scale of 0 is the one that stands, and play stays frozen behind the
// failure panel without the controller's paused flag.
TEST_P(CountdownTimeOut, ShowsTheModesFailurePanelAndFreezesPlay) {
    const TimeOutCase& c = GetParam();
    ModeScene s{std::string(c.scene), {.Tvalue = 1.5f}};
    s.start();
    s.hub->vertical = 1;
    int frames = 0;
    while (s.shownPanel() == -1 && frames++ < 100) s.engine.runFrame();

    EXPECT_EQ(s.shownPanel(), c.panel);
    EXPECT_LT(s.timer->Tvalue, 1.f);
    EXPECT_EQ(s.timeText->text, "00 : 00");
    EXPECT_FALSE(s.controls->enabled());
    EXPECT_TRUE(silenced(s.timerSound));
    EXPECT_FALSE(s.paused());
    EXPECT_EQ(s.timeScale(), 0);

    const float left = s.timer->Tvalue;
    const Vec3 where = s.bike->transform().position();
    for (int i = 0; i < 10; ++i) {
        s.engine.runFrame();
        EXPECT_EQ(s.timeScale(), 0) << "frame " << i << " after the time-out";
    }
    EXPECT_EQ(s.timer->Tvalue, left);
    EXPECT_EQ(s.bike->transform().position(), where);
}

INSTANTIATE_TEST_SUITE_P(ByMode, CountdownTimeOut,
                         ::testing::Values(TimeOutCase{gameplay::kSceneName, 1},
                                           TimeOutCase{Chllange::kSceneName, 1},
                                           TimeOutCase{adventure::kSceneName, 0}),
                         [](const auto& test) { return std::string(test.param.scene); });

// Why the order matters: with the Timer first, the controller's step overrules the time-out in
// the same frame and the bicycle rides on behind the failure panel.
TEST(CountdownOrder, WithTheTimerBeforeTheControllerPlayGoesOn) {
    ModeScene s{std::string(gameplay::kSceneName), {.Tvalue = 1.5f, .timerFirst = true}};
    s.start();
    s.hub->vertical = 1;
    s.engine.runFrames(30);
    ASSERT_EQ(s.shownPanel(), 1);
    EXPECT_EQ(s.timeScale(), 1);
    const Vec3 where = s.bike->transform().position();
    s.engine.runFrames(10);
    EXPECT_NE(s.bike->transform().position(), where);
}

TEST(Countdown, StartingBelowOneSecondTimesOutInTheFirstFrame) {
    ModeScene s{std::string(gameplay::kSceneName), {.Tvalue = 0.5f}};
    s.engine.runFrame();
    EXPECT_EQ(s.shownPanel(), 1);
    EXPECT_EQ(s.timeScale(), 0);
}

TEST(Countdown, ATimePickupRestartsARunOutCountdown) {
    ModeScene s{std::string(adventure::kSceneName), {.Tvalue = 0}};
    s.start();
    s.engine.runFrames(50);
    EXPECT_EQ(s.shownPanel(), -1) << "a countdown starting at 0 never times out";
    EXPECT_EQ(s.timeText->text, "00 : 00");

    s.touch(*s.pickup, *s.bike);
    EXPECT_FLOAT_EQ(s.timer->Tvalue, 9.98f);
    EXPECT_EQ(s.timeText->text, "00 : 09");
    s.engine.runFrames(440);  // 1.18 s left
    EXPECT_EQ(s.shownPanel(), -1);
    s.engine.runFrames(10);
    EXPECT_EQ(s.shownPanel(), 0);
    EXPECT_EQ(s.timeScale(), 0);
}

// Whatever colour the scene gives it, the label warns in red over the last five seconds, and
// looks as configured again once a pick-up adds time; the text and the count are untouched.
TEST(Countdown, TheLabelWarnsInItsLastFiveSecondsUntilTimeIsAdded) {
    ModeScene s{std::string(adventure::kSceneName), {.Tvalue = 6}};
    const Color own{0.3f, 0.8f, 1, 1};
    s.timeText->color = own;
    s.start();
    const CountdownPulse* pulse = s.timeText->object().get<CountdownPulse>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->warning()) << s.timer->Tvalue;
    EXPECT_EQ(pulse->drawnColor(own), own);
    s.engine.runFrames(60);
    EXPECT_EQ(s.timeText->text, "00 : 04");
    EXPECT_TRUE(pulse->warning());
    EXPECT_GT(pulse->drawnColor(own).r, 0.9f);
    EXPECT_LT(pulse->drawnColor(own).b, 0.6f);
    EXPECT_EQ(s.timeText->color, own) << "the label keeps its own colour to go back to";

    s.touch(*s.pickup, *s.bike);
    EXPECT_EQ(s.timeText->text, "00 : 14");
    EXPECT_FALSE(pulse->warning());
    EXPECT_EQ(pulse->drawnColor(own), own);
    EXPECT_EQ(pulse->drawnScale(), 1);
}

TEST(Countdown, ALaterCountdownYieldsToTheOneRunning) {
    ModeScene s{std::string(gameplay::kSceneName)};
    SceneObject& extra = s.engine.createObject("SecondCountdown");
    extra.add<Timer>();
    EXPECT_EQ(Timer::instance(s.engine).get(), s.timer.get());
    EXPECT_TRUE(extra.isDestroyed());
}

}  // namespace
}  // namespace ts::test
