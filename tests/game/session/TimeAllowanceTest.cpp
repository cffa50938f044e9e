/*
 * Loads small scenes holding a countdown and objects with a TimeAllowance, and checks when the
 * allowance replaces the scene's own time. The ladder test reuses the shared scene builder and
 * lets the controller switch on the level stored in the preferences; the other scene tests switch
 * objects on by hand or vary their order. Readings are compared with the allowance or the scene
 * time, less the frames already counted down.
 */
#include "game/session/TimeAllowance.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/session/Timer.h"

namespace ts::test {
namespace {

// Differs from every allowance used below, so a reading tells which time took effect.
constexpr float kSceneTime = 45;
constexpr float kFrame = 0.02f;

// A countdown root ("/Countdown" with a Timer at the scene's time, its label on "/Countdown/Time").
std::unique_ptr<SceneObject> countdown(Engine& e) {
    auto o = std::make_unique<SceneObject>(e, "Countdown");
    Timer& t = o->add<Timer>();
    t.Tvalue = kSceneTime;
    auto& label = o->adoptChild(std::make_unique<SceneObject>(e, "Time"));
    t.timeText = &label.add<Label>();
    t.timeText->text = Timer::timeLabel(kSceneTime);
    return o;
}

class AllowanceScene : public ::testing::Test {
  protected:
    AllowanceScene() : engine(options()) {
        engine.log().addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    static Engine::Options options() {
        Engine::Options o;
        o.realDelta = kFrame;
        return o;
    }
    // Registers scene `name` built by `build` and loads it (no frame has run yet).
    void load(const std::string& name,
              std::function<std::vector<std::unique_ptr<SceneObject>>(Engine&)> build) {
        engine.catalogue().add({name, 0, {}, std::move(build)});
        ASSERT_TRUE(engine.loadScene(name));
    }
    Timer& timer() { return *Timer::instance(engine); }
    std::string label() { return timer().timeText->text; }

    Engine engine;
    std::vector<std::string> lines;
};

// Levels 1 and 2 carry allowances (a good one, a broken one); level 0 has none.
template <class T>
std::vector<std::unique_ptr<SceneObject>> ladderWithAllowances(Engine& e) {
    LadderShape shape;
    shape.levels = 3;
    shape.heroMarkers = shape.finishMarkers = 3;
    // buildLadder makes the controller's root first, which roots.front() relies on. The countdown
    // is appended last, so that the controller steps ahead of the Timer.
    auto roots = buildLadder<T>(e, shape);
    T& controller = *roots.front()->template get<T>();
    controller.Levels[1]->template add<TimeAllowance>().seconds = 20;
    controller.Levels[2]->template add<TimeAllowance>().seconds = -5;
    roots.push_back(countdown(e));
    return roots;
}

struct LadderCase {
    int level;
    float firstFrame;  // Tvalue after the first frame, one frame counted down
    const char* label;
    bool complains;
};
// One 0.02 s frame turns 20 into 19.98, shown as 19 because the label drops fractions. Level 0
// runs after level 1 on a fresh load, so it also shows that the 20 does not carry over.
constexpr LadderCase kLadderCases[] = {
    {1, 20 - kFrame, "00 : 19", false},
    {0, kSceneTime - kFrame, "00 : 44", false},
    {2, kSceneTime - kFrame, "00 : 44", true},
};

// Runs the cases for one controller type, whose scene must already be in the catalogue. The level
// number is stored before loading, since the controller picks its level from it, and the log is
// cleared per case so that a complaint counts only for the level that caused it.
template <class T>
void checkLadder(Engine& e, std::vector<std::string>& lines) {
    for (const LadderCase& c : kLadderCases) {
        SCOPED_TRACE(std::string(Ladder<T>::scene) + " level " + std::to_string(c.level));
        lines.clear();
        e.prefs().setInt(Ladder<T>::levelKey, c.level);
        ASSERT_TRUE(e.loadScene(Ladder<T>::scene));
        e.runFrame();  // the controller switches the level on before the Timer's first step
        Timer& t = *Timer::instance(e);
        EXPECT_NEAR(t.Tvalue, c.firstFrame, 1e-4);
        EXPECT_EQ(t.timeText->text, c.label);
        bool complained = false;
        for (const auto& l : lines) complained |= l.find("TimeAllowance on ") == 0;
        EXPECT_EQ(complained, c.complains);
    }
}

TEST_F(AllowanceScene, ThePlayedLadderLevelSetsTheCountdown) {
    engine.catalogue().add({std::string(gameplay::kSceneName), 1, {},
                            [](Engine& e) { return ladderWithAllowances<gameplay>(e); }});
    engine.catalogue().add({std::string(Chllange::kSceneName), 2, {},
                            [](Engine& e) { return ladderWithAllowances<Chllange>(e); }});
    checkLadder<gameplay>(engine, lines);
    checkLadder<Chllange>(engine, lines);
}

// No frame runs between the switch and the checks, so 75 must be exact and the label must already
// show it. The second round first counts down ten frames to about 74.8, so a switch-on that kept
// the remaining time would fail.
TEST_F(AllowanceScene, SwitchingTheLevelOnSetsTimeAndLabelAtOnce) {
    Ref<SceneObject> level;
    load("Ride", [&level](Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(countdown(e));
        roots.push_back(std::make_unique<SceneObject>(e, "Level"));
        roots.back()->add<TimeAllowance>().seconds = 75;
        roots.back()->setActive(false);
        level = roots.back().get();
        return roots;
    });
    engine.runFrames(10);
    level->setActive(true);
    EXPECT_EQ(timer().Tvalue, 75);
    EXPECT_EQ(label(), "01 : 15");
    // Played again after a switch off, the level starts from its full time again.
    engine.runFrames(10);
    level->setActive(false);
    level->setActive(true);
    EXPECT_EQ(timer().Tvalue, 75);
}

// A level active from the load lands whether its object comes before or after the countdown's.
class AllowanceAtLoad : public AllowanceScene, public ::testing::WithParamInterface<bool> {};

TEST_P(AllowanceAtLoad, IsInPlaceBeforeTheCountdownsFirstStep) {
    const bool levelFirst = GetParam();
    load("Ride", [levelFirst](Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        auto ride = std::make_unique<SceneObject>(e, "Ride");
        ride->add<TimeAllowance>().seconds = 30;
        if (levelFirst) roots.push_back(std::move(ride));
        roots.push_back(countdown(e));
        if (!levelFirst) roots.push_back(std::move(ride));
        return roots;
    });
    engine.runFrame();
    EXPECT_NEAR(timer().Tvalue, 30 - kFrame, 1e-4);
    EXPECT_EQ(label(), "00 : 29");
    // With the first frame, 51 frames of 0.02 s take off 1.02 s and leave 28.98; an allowance
    // written again each frame would hold the time near 30. The wider tolerance covers rounding
    // summed over the frames.
    engine.runFrames(50);
    EXPECT_NEAR(timer().Tvalue, 30 - 51 * kFrame, 1e-3) << "set once, then left to count";
}

INSTANTIATE_TEST_SUITE_P(Order, AllowanceAtLoad, ::testing::Bool(),
                         [](const auto& test) {
                             return std::string(test.param ? "LevelFirst" : "CountdownFirst");
                         });

// The allowance is active for five frames while the countdown is switched off. The tolerance
// accepts both 30 and 29.98, leaving open whether the first step falls before or after the time is
// set, while the scene's 45 would fail.
TEST_F(AllowanceScene, ACountdownSwitchedOnLaterStillGetsTheLevelsTime) {
    Ref<SceneObject> clock;
    load("Ride", [&clock](Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(std::make_unique<SceneObject>(e, "Ride"));
        roots.back()->add<TimeAllowance>().seconds = 30;
        roots.push_back(countdown(e));
        roots.back()->setActive(false);
        clock = roots.back().get();
        return roots;
    });
    engine.runFrames(5);
    clock->setActive(true);
    engine.runFrame();
    EXPECT_NEAR(timer().Tvalue, 30, kFrame + 1e-4);
}

// 1 is the lowest accepted value in the table. NaN and infinity need rows of their own: NaN makes
// every ordered comparison false, and infinity would pass a plain check for at least one second.
TEST(TimeAllowanceValue, TakesOnlyFiniteTimesOfAtLeastASecond) {
    const struct {
        float value;
        bool usable;
    } cases[] = {
        {20, true},
        {1, true},
        {0.5f, false},
        {0, false},
        {-5, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::infinity(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeAllowance::usable(c.value), c.usable) << c.value;
}

}  // namespace
}  // namespace ts::test
