// What the game's own levels ask of a rider, ridden headless in the real scenes: pedalling alone
// does not get through most of them, a rider fooling with the lean at the start line stays on
// his wheels, and after a crash in a level's last (hardest) section he is on his way again at
// once, never stuck on a slope he cannot climb.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FreshLauncher.h"
#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/Checkpoint.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/RidingBot.h"
#include "engine/scene/Content.h"
#include "engine/ui/Toasts.h"
#include "game/save/PrefKeys.h"
#include "game/session/gameplay.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

class LevelRide : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trailspin-skill-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The level loaded with the ride watching it; the bot rides only if `bot`.
    std::unique_ptr<Engine> open(const AutoplayTarget& target, bool bot, int bicycle = 0) {
        HeadlessLauncher l = freshLauncher(dir, target.mode);
        auto engine = l.launch([&](Engine& e) {
            target.pickLevel(e.prefs());
            e.prefs().setInt(keys::SelectedVehicle, bicycle);
            AutoplayRide::start(e).object().get<RidingBot>()->setEnabled(bot);
        });
        ride = AutoplayRide::find(*engine);
        engine->runFrame();
        hub = engine->find(ControlHub::kObjectName)->get<ControlHub>();
        bike = engine->find(Bicycle::kBodyName)->get<Bicycle>();
        return engine;
    }
    static std::vector<AutoplayTarget> ladder(const char* mode) {
        std::vector<AutoplayTarget> all;
        for (int level = 0; level <= 6; ++level) all.push_back({mode, level});
        return all;
    }

    fs::path dir;
    AutoplayRide* ride = nullptr;
    ControlHub* hub = nullptr;
    Bicycle* bike = nullptr;
};

// Each bicycle rides with its own numbers; the bot takes every one of them through every level.
TEST_F(LevelRide, EveryBicycleFinishesEveryLevel) {
    std::vector<AutoplayTarget> all = ladder("LevelMode");
    for (const AutoplayTarget& t : ladder("ChallangeMode")) all.push_back(t);
    all.push_back({"AdventureMode", 0});
    for (int bicycle = 0; bicycle < 4; ++bicycle)
        for (const AutoplayTarget& target : all) {
            auto engine = open(target, true, bicycle);
            for (int i = 0; i < 60 * 90 && ride->outcome() == AutoplayRide::Outcome::Riding; ++i)
                engine->runFrame();
            EXPECT_EQ(ride->outcome(), AutoplayRide::Outcome::Completed)
                << "bicycle " << bicycle << ": " << ride->summary();
        }
}

TEST_F(LevelRide, PedallingAloneFailsMostLevelsOfEitherLadder) {
    const struct {
        const char* mode;
        int atLeastFailed;
    } ladders[] = {{"LevelMode", 5}, {"ChallangeMode", 6}};
    for (const auto& l : ladders) {
        int failed = 0;
        std::string results;
        for (const AutoplayTarget& target : ladder(l.mode)) {
            auto engine = open(target, false);
            for (int i = 0; i < 60 * 90 && ride->outcome() == AutoplayRide::Outcome::Riding; ++i) {
                hub->vertical = 1;
                hub->horizontal = 0;
                engine->runFrame();
            }
            failed += ride->outcome() != AutoplayRide::Outcome::Completed;
            results += ride->summary() + "\n";
        }
        EXPECT_GE(failed, l.atLeastFailed) << results;
    }
}

TEST_F(LevelRide, LeaningBackForHalfASecondAtTheStartLineThrowsNobodyOver) {
    for (const char* mode : {"LevelMode", "ChallangeMode"}) {
        auto engine = open({mode, 0}, false);
        hub->vertical = 1;
        hub->horizontal = -1;
        engine->runFrames(30);
        hub->horizontal = 0;
        engine->runFrames(120);
        EXPECT_EQ(bike->crashes, 0) << mode;
        EXPECT_GT(bike->distance, 8) << mode;
    }
}

// The bot rides to the last checkpoint of the level; there the rider crashes, and once he stands
// again holding the pedal takes him on.
TEST_F(LevelRide, AfterACrashInTheLastSectionThePedalAloneTakesTheRiderOn) {
    std::vector<AutoplayTarget> all = ladder("LevelMode");
    for (const AutoplayTarget& t : ladder("ChallangeMode")) all.push_back(t);
    all.push_back({"AdventureMode", 0});
    for (const AutoplayTarget& target : all) {
        auto engine = open(target, true);
        const std::vector<Checkpoint*> gates = engine->findComponents<Checkpoint>();
        for (int i = 0; i < 60 * 90 && ride->outcome() == AutoplayRide::Outcome::Riding &&
                        !(gates.empty() || gates.back()->passed);
             ++i)
            engine->runFrame();
        // A few metres into the section, where its hard part begins.
        const float from = bike->distance;
        for (int i = 0; i < 60 * 5 && bike->distance < from + 12; ++i) engine->runFrame();
        ASSERT_EQ(ride->outcome(), AutoplayRide::Outcome::Riding) << target.name();
        bike->crashed = true;
        for (int i = 0; i < 60 * 5 && bike->crashed; ++i) engine->runFrame();
        ASSERT_FALSE(bike->crashed) << target.name();
        ride->object().get<RidingBot>()->setEnabled(false);
        const float stood = bike->distance;
        for (int i = 0; i < 60 * 4; ++i) {
            hub->vertical = 1;
            engine->runFrame();
        }
        EXPECT_GE(bike->distance, stood + 5) << target.name() << " stood again at " << stood;
    }
}

// A flip done high above the start: once landed and ridden away from, it pays into the level's
// score once with a toast; the same flip ending on the rider's head pays nothing.
TEST_F(LevelRide, AStuntPaysOnceAndACrashedOneNothing) {
    constexpr float kTurn = 6.2831853f;
    const struct {
        const char* what;
        bool landOnWheels;
        int pays;
    } cases[] = {{"landed", true, 50}, {"crashed", false, 0}};
    for (const auto& c : cases) {
        auto engine = open({"LevelMode", 0}, false);
        gameplay* level = gameplay::instance(*engine).get();
        ASSERT_NE(level, nullptr);
        const int before = level->score;
        SceneObject& o = bike->object();
        o.transform().setPosition(o.transform().position() + Vec3{0, 15, 0});
        engine->runFrame();
        for (int i = 0; i < 60 * 5; ++i) {
            const float a = bike->pitch();
            hub->vertical = 0;
            hub->horizontal =
                a < kTurn - 0.5f || !c.landOnWheels
                    ? -1.f
                    : std::clamp(3 * (a - kTurn) + 0.6f * bike->pitchRate(), -1.f, 1.f);
            engine->runFrame();
        }
        EXPECT_EQ(level->score - before, c.pays) << c.what;
        int toasts = 0;
        for (const Toast& t : engine->state<Toasts>().history()) toasts += t.text == "Backflip +50";
        EXPECT_EQ(toasts, c.pays ? 1 : 0) << c.what;
        EXPECT_EQ(bike->crashes, c.landOnWheels ? 0 : 1) << c.what;
    }
}

}  // namespace
}  // namespace ts
