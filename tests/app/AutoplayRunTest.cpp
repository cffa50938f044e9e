// The game's own riding scenes, ridden headless: every level of the three modes is ridden by the
// bot to its completion panel with time to spare, a rider who loses half the bot's time runs out
// of it, and the on-screen hold buttons ride the bicycle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "FreshLauncher.h"
#include "app/AutoplayRide.h"
#include "app/AutoplayRun.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/RidingBot.h"
#include "engine/scene/Content.h"
#include "engine/ui/Button.h"
#include "game/session/Timer.h"
#include "game/session/adventure.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

class BotRide : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trailspin-autoplay-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The countdown the level starts from, as its first frame shows it.
    float allowance(const AutoplayTarget& target) {
        HeadlessLauncher l = launcher(target.mode);
        auto engine = l.launch([&target](Engine& e) { target.pickLevel(e.prefs()); });
        engine->runFrame();
        Timer* t = Timer::instance(*engine).get();
        return t ? t->Tvalue + static_cast<float>(engine->clock().delta()) : -1.f;
    }

    struct Ridden {
        AutoplayRide::Outcome outcome;
        std::string summary;
        double seconds;  // of scaled time, to the panel that ended the ride
    };
    /// Rides `target` with the bot, after `setUp` has seen the ride on its kept object.
    Ridden ride(const AutoplayTarget& target,
                const std::function<void(AutoplayRide&)>& setUp = {}) {
        HeadlessLauncher l = launcher(target.mode);
        auto engine = l.launch([&](Engine& e) {
            target.pickLevel(e.prefs());
            AutoplayRide& r = AutoplayRide::start(e);
            if (setUp) setUp(r);
        });
        AutoplayRide* r = AutoplayRide::find(*engine);
        if (!r) return {AutoplayRide::Outcome::Riding, "no ride", 0};
        double seconds = 0;
        for (int i = 0; i < 60 * 60 * 5 && r->outcome() == AutoplayRide::Outcome::Riding; ++i) {
            engine->runFrame();
            seconds += engine->clock().delta();
        }
        return {r->outcome(), r->summary(), seconds};
    }

    HeadlessLauncher launcher(const std::string& mode) { return freshLauncher(dir, mode); }
    fs::path dir;
};

// "completed LevelMode:3: 24.0 s left, 6 of 6 coins, 0 crashes" -> 24.0
float secondsLeft(const std::string& line) {
    const auto colon = line.find(": ");
    return colon == std::string::npos ? -1.f : std::stof(line.substr(colon + 2));
}

class EveryLevel : public BotRide, public ::testing::WithParamInterface<AutoplayTarget> {};

TEST_P(EveryLevel, IsCompletedBeforeTheCountdownEnds) {
    const AutoplayTarget& target = GetParam();
    HeadlessLauncher l = launcher(target.mode);
    std::ostringstream out, err;
    const ExitCode code = runAutoplay(l, target, 60 * 60 * 5, out, err);
    const std::string line = out.str();
    EXPECT_EQ(code, ExitCode::Done) << line << err.str();
    EXPECT_EQ(line.rfind("completed " + target.name() + ": ", 0), 0u) << line;
    // A fair countdown leaves a good rider a real margin.
    const float given = allowance(target);
    EXPECT_GE(secondsLeft(line), 0.15f * given) << line << " of " << given << " s";
    EXPECT_NE(line.find(" 0 crashes"), std::string::npos) << line;
}

std::vector<AutoplayTarget> allLevels() {
    std::vector<AutoplayTarget> all;
    for (const char* mode : {"LevelMode", "ChallangeMode"})
        for (int level = 0; level <= 6; ++level) all.push_back({mode, level});
    all.push_back({"AdventureMode", 0});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Autoplay, EveryLevel, ::testing::ValuesIn(allLevels()),
                         [](const auto& test) {
                             return test.param.mode + std::to_string(test.param.level);
                         });

// A rider who stands at the start for a while, then rides off as the bot does. Only the bot's
// switch is touched: while it is off the control hub is at rest, as no key is held.
class Dawdler : public Component {
  public:
    double waitSeconds = 0;

  protected:
    void onFrame() override {
        if (waited_ >= waitSeconds) return;
        waited_ += engine().clock().delta();
        if (waited_ >= waitSeconds) object().get<RidingBot>()->setEnabled(true);
    }

  private:
    double waited_ = 0;
};

class CarelessRider : public BotRide, public ::testing::WithParamInterface<AutoplayTarget> {};

// Half the bot's riding time lost is more than any level allows: the allowances stay below 1.5
// times the bot's time. (Adventure mode's pick-ups are taken all the same.)
TEST_P(CarelessRider, WhoLosesHalfTheBotsTimeRunsOutOfIt) {
    const AutoplayTarget& target = GetParam();
    const Ridden bot = ride(target);
    ASSERT_EQ(bot.outcome, AutoplayRide::Outcome::Completed) << bot.summary;

    const Ridden late = ride(target, [&bot](AutoplayRide& r) {
        r.object().get<RidingBot>()->setEnabled(false);
        r.object().add<Dawdler>().waitSeconds = bot.seconds / 2;
    });
    EXPECT_EQ(late.outcome, AutoplayRide::Outcome::Failed) << late.summary;
    // Failed by the countdown, not by a hazard.
    EXPECT_LE(secondsLeft(late.summary), 1.f) << late.summary;
}

INSTANTIATE_TEST_SUITE_P(
    Autoplay, CarelessRider,
    ::testing::Values(AutoplayTarget{"LevelMode", 0}, AutoplayTarget{"LevelMode", 6},
                      AutoplayTarget{"ChallangeMode", 3}, AutoplayTarget{"AdventureMode", 0}),
    [](const auto& test) { return test.param.mode + std::to_string(test.param.level); });

TEST_F(BotRide, ARiderWhoDoesNotPedalRunsOutOfTime) {
    HeadlessLauncher l = launcher("LevelMode");
    auto engine = l.launch([](Engine& e) {
        AutoplayTarget{"LevelMode", 1}.pickLevel(e.prefs());
        AutoplayRide::start(e).object().get<RidingBot>()->pedal = 0;
    });
    AutoplayRide* ride = AutoplayRide::find(*engine);
    ASSERT_NE(ride, nullptr);
    int ended = 0;
    ride->onEnd = [&ended](AutoplayRide&) { ++ended; };
    for (int i = 0; i < 60 * 60 && ride->outcome() == AutoplayRide::Outcome::Riding; ++i)
        engine->runFrame();
    EXPECT_EQ(ride->outcome(), AutoplayRide::Outcome::Failed);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ride->summary(),
              "failed LevelMode:1: 1.0 s left, 0 of 5 coins, 0 crashes, ride time 00:24.00");
    engine->runFrames(10);
    EXPECT_EQ(ended, 1) << "told once";
}

class HoldButtons : public BotRide, public ::testing::WithParamInterface<const char*> {};

// What a finger on the controls canvas does: the front end holds a button's `pressed` while the
// pointer is down on it.
TEST_P(HoldButtons, RideTheBicycleWhileHeldAndRestWhenLetGo) {
    HeadlessLauncher l = launcher(GetParam());
    auto engine = l.launch();
    engine->runFrames(2);
    if (adventure* a = adventure::instance(*engine).get()) a->OKbutton();
    engine->runFrames(30);
    SceneObject* hubObject = engine->find(ControlHub::kObjectName);
    SceneObject* bikeObject = engine->find(Bicycle::kBodyName);
    ASSERT_TRUE(hubObject && bikeObject);
    ControlHub& hub = *hubObject->get<ControlHub>();
    Bicycle& bike = *bikeObject->get<Bicycle>();
    ASSERT_TRUE(bike.riding());

    const struct {
        const char* button;
        float vertical, horizontal;
    } cases[] = {
        {"/TouchCanvas/Pedal", 1, 0},
        {"/TouchCanvas/Brake", -1, 0},
        {"/TouchCanvas/LeanBack", 0, -1},
        {"/TouchCanvas/LeanForward", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SceneObject* o = engine->findPath(c.button);
        ASSERT_NE(o, nullptr);
        Button& b = *o->get<Button>();
        const float from = bike.planePosition().x;
        b.pressed = true;
        engine->runFrames(c.vertical > 0 ? 60 : 5);
        EXPECT_EQ(hub.verticalInput(), c.vertical);
        EXPECT_EQ(hub.horizontalInput(), c.horizontal);
        if (c.vertical > 0) {
            EXPECT_GT(bike.planePosition().x - from, 1.f) << "a second of pedalling from rest";
            EXPECT_GT(bike.planeVelocity().x, 2.f);
        }
        b.pressed = false;
        engine->runFrame();
        EXPECT_EQ(hub.verticalInput(), 0);
        EXPECT_EQ(hub.horizontalInput(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, HoldButtons,
                         ::testing::Values("LevelMode", "ChallangeMode", "AdventureMode"),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(BotRide, ARideThatHasNotEndedInTheFramesGivenFails) {
    HeadlessLauncher l = launcher("ChallangeMode");
    std::ostringstream out, err;
    EXPECT_EQ(runAutoplay(l, {"ChallangeMode", 0}, 120, out, err), ExitCode::Failed);
    EXPECT_EQ(out.str().rfind("failed ChallangeMode:0: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("(the ride had not ended)"), std::string::npos) << out.str();
}

TEST_F(BotRide, AGameThatCannotStartIsReportedAsSuch) {
    HeadlessLauncher::Settings s;
    s.dataDir = dir;
    s.contentDir = dir / "no-such-content";
    s.start = "LevelMode";
    s.logToStdout = false;
    HeadlessLauncher l(s);
    std::ostringstream out, err;
    EXPECT_EQ(runAutoplay(l, {"LevelMode", 0}, 100, out, err), ExitCode::Error);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("trailspin: "), std::string::npos);
}

}  // namespace
}  // namespace ts
