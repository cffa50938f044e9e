// The shell's levels ridden on the physics kit, launched as the game launches them: the riding
// bot reaches every finish well before the countdown ends, a rider too slow for a kicker lands on
// the hazard behind it, and a rider who does nothing runs out of time and is failed by the
// extra-time offer's spinner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/Checkpoint.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/RidingBot.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "game/save/PrefKeys.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/LevelModel_Handler.h"
#include "game/shell/TimerScript.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Completed, Hazard, OutOfTime };

struct Ride {
    const char* name;
    int level;
    /// The bot's share of full pedalling; 0: nobody rides.
    float pedal;
    Outcome outcome;
};

void PrintTo(const Ride& r, std::ostream* os) {
    *os << r.name;
}

// The shell's gameplay scene from the content folder, on a fresh installation.
class ShellLaunch : public ::testing::Test {
  protected:
    void launch(int level, const std::string& run) {
        dir = fs::temp_directory_path() /
              ("trailspin-shell-ride-" + std::to_string(::getpid()) + "-" + run);
        fs::create_directories(dir);
        HeadlessLauncher::Settings s;
        s.dataDir = dir;
        s.contentDir = Content::defaultDir();
        s.start = "ShellGameplay";
        s.logToStdout = false;
        launcher = std::make_unique<HeadlessLauncher>(s);
        launcher->deletePrefs();
        engine =
            launcher->launch([level](Engine& e) { e.prefs().setInt(keys::SelectedLevel, level); });
        // The handler makes its level copy before the first frame.
        engine->runFrame();
    }
    void TearDown() override {
        engine.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }
    bool shown(const char* path) const {
        SceneObject* o = engine->findPath(path);
        return o && o->activeInHierarchy();
    }
    template <class P>
    bool runUntil(P done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->runFrame();
        }
        return done();
    }
    /// Waits out the loading screen (and a cut-scene) and presses Ride! on the objective.
    void pressRide() {
        ASSERT_TRUE(runUntil([&] { return shown("/Canvas/Objective"); }, 60 * 15));
        ASSERT_TRUE(engine->findPath("/Canvas/Objective/Go")->get<Button>()->click());
    }

    fs::path dir;
    std::unique_ptr<HeadlessLauncher> launcher;
    std::unique_ptr<Engine> engine;
};

class ShellLevelsRide : public ShellLaunch, public ::testing::WithParamInterface<Ride> {
  protected:
    void SetUp() override { launch(GetParam().level, GetParam().name); }
};

TEST_P(ShellLevelsRide, EndsTheLevelTheFairWay) {
    const Ride ride = GetParam();
    GameplayScript_Handler* handler = GameplayScript_Handler::live(*engine);
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->selectedLevel, ride.level);
    LevelModel_Handler* model = handler->currentLevelModel.get();
    ASSERT_NE(model, nullptr);
    Ref<TimerScript> timer = model->timerScript;
    const float allowance = model->timeAloted;

    ASSERT_NO_FATAL_FAILURE(pressRide());
    EXPECT_FALSE(shown("/Canvas/Objective")) << "Ride! closes the dialog";
    EXPECT_TRUE(shown("/Canvas/RidingButtons"));
    ASSERT_TRUE(timer);
    EXPECT_FLOAT_EQ(timer->time, allowance);
    if (ride.pedal > 0) engine->createObject("Bot").add<RidingBot>().pedal = ride.pedal;

    bool offered = false;
    const bool ended = runUntil(
        [&] {
            offered = offered || shown("/Canvas/RewardedAd");
            return shown("/Canvas/Complete") || shown("/Canvas/Failed");
        },
        static_cast<int>((allowance + 10) * 60));
    ASSERT_TRUE(ended);
    const auto* bike = engine->find(Bicycle::kBodyName)->get<Bicycle>();
    const std::string where = "level " + std::to_string(ride.level) + ", bicycle at z " +
                              std::to_string(bike->transform().position().z) + ", " +
                              std::to_string(timer->time) + " s of " + std::to_string(allowance) +
                              " left";
    switch (ride.outcome) {
        case Outcome::Completed:
            EXPECT_TRUE(shown("/Canvas/Complete")) << where;
            EXPECT_FALSE(offered) << "the finish stops the countdown: " << where;
            EXPECT_TRUE(timer->stopTimer);
            // Room for a player, who rides slower than the bot, yet no stroll.
            EXPECT_GT(timer->time, 0.25f * allowance) << where;
            EXPECT_LT(timer->time, 0.75f * allowance) << where;
            EXPECT_EQ(bike->crashes, 0) << where;
            break;
        case Outcome::Hazard:
            EXPECT_TRUE(shown("/Canvas/Failed")) << where;
            EXPECT_FALSE(offered) << "a hazard ends the level, not the clock: " << where;
            EXPECT_GT(timer->time, 0.5f) << where;
            break;
        case Outcome::OutOfTime:
            EXPECT_TRUE(shown("/Canvas/Failed")) << where;
            EXPECT_TRUE(offered) << "out of time, the offer's spinner fails the level: " << where;
            EXPECT_LE(timer->time, 0.5f) << where;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellLevelsRide,
                         ::testing::Values(Ride{"Bot0", 0, 1, Outcome::Completed},
                                           Ride{"Bot1", 1, 1, Outcome::Completed},
                                           Ride{"Bot2", 2, 1, Outcome::Completed},
                                           Ride{"Bot3", 3, 1, Outcome::Completed},
                                           Ride{"Bot4", 4, 1, Outcome::Completed},
                                           // Too slow to clear the first hazard behind its kicker.
                                           Ride{"Slow0", 0, 0.4f, Outcome::Hazard},
                                           Ride{"Idle2", 2, 0, Outcome::OutOfTime}),
                         [](const auto& test) { return std::string(test.param.name); });

using ShellPutBack = ShellLaunch;

// The bot rides a shell level to its last checkpoint and a little into the section behind it;
// there the rider crashes. He stands again, and holding the pedal alone takes him on, as in the
// other riding scenes; the ride's hint line says how to get out of any spot.
TEST_F(ShellPutBack, ACrashedRiderStandsAgainAndRidesOn) {
    for (int level = 0; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        launch(level, "put-back-" + std::to_string(level));
        ASSERT_NO_FATAL_FAILURE(pressRide());
        ASSERT_TRUE(shown("/Canvas/RidingButtons/Hint"));
        EXPECT_NE(engine->findPath("/Canvas/RidingButtons/Hint")
                      ->get<Label>()
                      ->text.find("stuck? hold S"),
                  std::string::npos);
        auto* bike = engine->find(Bicycle::kBodyName)->get<Bicycle>();
        auto* hub = engine->find(ControlHub::kObjectName)->get<ControlHub>();
        RidingBot& bot = engine->createObject("Bot").add<RidingBot>();
        const std::vector<Checkpoint*> gates = engine->findComponents<Checkpoint>();
        ASSERT_TRUE(runUntil([&] { return gates.empty() || gates.back()->passed; }, 60 * 60));
        const float from = bike->distance;
        ASSERT_TRUE(runUntil([&] { return bike->distance > from + 8; }, 60 * 5));

        const float crashedAt = bike->distance;
        bike->crashed = true;
        ASSERT_TRUE(runUntil([&] { return !bike->crashed; }, 60 * 5));
        bot.setEnabled(false);
        const float stood = bike->distance;
        EXPECT_LT(stood, crashedAt) << "put back at the last checkpoint (else the start)";
        for (int i = 0; i < 60 * 4 && !shown("/Canvas/Complete"); ++i) {
            hub->vertical = 1;
            engine->runFrame();
        }
        EXPECT_FALSE(shown("/Canvas/Failed"));
        EXPECT_GE(bike->distance, stood + 5) << "stood again at " << stood;
    }
}

using ShellRideControls = ShellLaunch;

TEST_F(ShellRideControls, HoldButtonsSitUnderTheThumbsAndDriveTheControlHub) {
    launch(0, "controls");
    ASSERT_NO_FATAL_FAILURE(pressRide());
    auto* hub = engine->find(ControlHub::kObjectName)->get<ControlHub>();
    struct Hold {
        const char* path;
        float vertical, horizontal;
        bool right;  // else under the left thumb
    };
    for (const Hold& h : {Hold{"/Canvas/RidingButtons/Pedal", 1, 0, true},
                          Hold{"/Canvas/RidingButtons/Brake", -1, 0, true},
                          Hold{"/Canvas/RidingButtons/LeanBack", 0, -1, false},
                          Hold{"/Canvas/RidingButtons/LeanForward", 0, 1, false}}) {
        SCOPED_TRACE(h.path);
        SceneObject* o = engine->findPath(h.path);
        ASSERT_NE(o, nullptr);
        const Rect r = o->get<Layout>()->screenRect();
        EXPECT_LT(r.y + r.height, Layout::kReferenceCanvas.height / 3) << "along the bottom edge";
        if (h.right) {
            EXPECT_GT(r.x, Layout::kReferenceCanvas.width * 0.6f);
        } else {
            EXPECT_LT(r.x + r.width, Layout::kReferenceCanvas.width * 0.4f);
        }
        o->get<Button>()->pressed = true;
        engine->runFrame();
        EXPECT_EQ(hub->vertical, h.vertical);
        EXPECT_EQ(hub->horizontal, h.horizontal);
        o->get<Button>()->pressed = false;
        engine->runFrame();
        EXPECT_EQ(hub->vertical, 0);
        EXPECT_EQ(hub->horizontal, 0);
    }
}

}  // namespace
}  // namespace ts
