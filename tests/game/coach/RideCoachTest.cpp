// The riding coach in the game's own riding scenes, ridden headless by a scripted rider who
// pedals, leans back into each kicker and keeps the frame level in the air, through the
// launcher the command line uses: the tips come where they matter, go once learned or switched
// off, and never change the ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "app/DesktopKeyMap.h"
#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/Course.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Content.h"
#include "engine/services/Input.h"
#include "engine/ui/Label.h"
#include "game/coach/CoachProgress.h"
#include "game/coach/CourseSpots.h"
#include "game/coach/RideCoach.h"
#include "game/menus/SettingChoice.h"
#include "game/save/PrefKeys.h"
#include "game/session/Timer.h"
#include "game/session/adventure.h"
#include "tests/engine/prefs/StoreTestFiles.h"

namespace ts {
namespace {

constexpr int kMostFrames = 60 * 40;

// What a ride showed and did, frame by frame.
struct Ridden {
    std::vector<float> poses;
    /// Each tip as it first came, with the metres along the route where it came.
    std::vector<std::pair<std::string, float>> tips;
    AutoplayRide::Outcome outcome = AutoplayRide::Outcome::Riding;
};

class CoachRide : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> launch(const std::string& scene,
                                   const std::function<void(Engine&)>& prepare = {},
                                   bool bot = false) {
        HeadlessLauncher::Settings s;
        s.dataDir = dir.path();
        s.contentDir = Content::defaultDir();
        s.start = scene;
        s.logToStdout = false;
        HeadlessLauncher l(s);
        return l.launch([&](Engine& e) {
            AutoplayTarget{scene, 0}.pickLevel(e.prefs());
            // Without the bot, watched only: the rider below rides.
            if (scene != "MainMenu" && scene != "ShellMenu") AutoplayRide::start(e, bot);
            if (prepare) prepare(e);
        });
    }

    // Pedals throughout, leans back over the last metres before each lip and keeps the frame
    // level in the air: a rider who has the skills the coach teaches.
    static void rideWell(Engine& e) {
        const Bicycle* b = e.find(Bicycle::kBodyName)->get<Bicycle>();
        SceneObject* controls = e.find(ControlHub::kObjectName);
        // The shell's controls come with its ride, after the objective.
        if (!controls) return;
        ControlHub* hub = controls->get<ControlHub>();
        const auto courses = e.findComponents<Course>();
        const CourseSpots spots =
            courses.empty() ? CourseSpots{} : CourseSpots::read(courses.front()->plan());
        hub->vertical = 1;
        hub->horizontal = 0;
        const bool air = !b->wheelDown(false) && !b->wheelDown(true);
        if (air) {
            hub->horizontal = std::clamp(b->pitch() * 3, -1.f, 1.f);
            return;
        }
        for (const CourseSpots::Kicker& k : spots.kickers)
            if (b->distance > k.rampStart - 1 && b->distance < k.lip) hub->horizontal = -0.6f;
    }

    Ridden ride(const std::string& scene, const std::function<void(Engine&)>& prepare = {},
                bool bot = false) {
        auto e = launch(scene, prepare, bot);
        // The adventure's ride starts from its instructions, as a player starts it.
        e->runFrames(30);
        if (adventure* a = adventure::instance(*e).get()) a->OKbutton();
        AutoplayRide* watched = AutoplayRide::find(*e);
        Ridden r;
        std::string last;
        for (int i = 0; i < kMostFrames && watched->outcome() == AutoplayRide::Outcome::Riding;
             ++i) {
            if (!bot) rideWell(*e);
            e->runFrame();
            const Bicycle* b = e->find(Bicycle::kBodyName)->get<Bicycle>();
            const Transform& t = b->transform();
            const Quat q = t.rotation();
            const Timer* timer = Timer::instance(*e).get();
            r.poses.insert(r.poses.end(), {t.position().x, t.position().y, t.position().z, q.w, q.x,
                                           q.y, q.z, b->speed, timer ? timer->Tvalue : -1.f});
            const std::string showing = tipShowing(*e);
            if (!showing.empty() && showing != last) r.tips.emplace_back(showing, b->distance);
            last = showing;
        }
        r.outcome = watched->outcome();
        return r;
    }

    // The coach's tip now; none while its controls are hidden (the shell's before the ride).
    static std::string tipShowing(Engine& e) {
        const auto coaches = e.findComponents<RideCoach>();
        return coaches.empty() ? std::string() : coaches.front()->showing;
    }

    // Rides with `rider` until the first tip comes; its text and its key chip.
    std::pair<std::string, std::string> firstTip(const std::function<void(Engine&)>& prepare,
                                                 const std::function<void(Engine&)>& rider,
                                                 const std::string& scene = "LevelMode") {
        auto e = launch(scene, prepare);
        e->runFrames(30);
        for (int i = 0; i < kMostFrames; ++i) {
            rider(*e);
            e->runFrame();
            if (const std::string showing = tipShowing(*e); !showing.empty())
                return {showing, e->findComponents<RideCoach>().front()->keys->text};
        }
        return {};
    }

    // What the desktop does with the player's keys.json before a ride; no file, no key map, as
    // headless.
    std::function<void(Engine&)> keyMap(const char* file) {
        const std::filesystem::path path = dir.path() / DesktopKeyMap::kFileName;
        std::filesystem::remove(path);
        if (!file) return {};
        std::ofstream(path) << file;
        return [path](Engine& e) {
            std::string problem;
            DesktopKeyMap::loadOrCreate(path, problem).publishNames(e.input());
            EXPECT_EQ(problem, "");
        };
    }

    static bool told(const Ridden& r, const std::string& tip) {
        return std::any_of(r.tips.begin(), r.tips.end(),
                           [&](const auto& t) { return t.first == tip; });
    }

    TempDir dir;
};

TEST_F(CoachRide, TellsANewRiderToLeanBackAtTheFirstKickerUntilLearned) {
    float firstLip = 0;
    {
        auto e = launch("LevelMode");
        e->runFrame();
        const CourseSpots spots = CourseSpots::read(e->findComponents<Course>().front()->plan());
        ASSERT_FALSE(spots.kickers.empty());
        firstLip = spots.kickers.front().lip;
    }
    const Ridden first = ride("LevelMode");
    EXPECT_EQ(first.outcome, AutoplayRide::Outcome::Completed);
    ASSERT_FALSE(first.tips.empty());
    EXPECT_EQ(first.tips.front().first, "Lean back before the ramp");
    EXPECT_LT(first.tips.front().second, firstLip) << "before the ramp, not on it";
    EXPECT_TRUE(told(first, "Lean to land level"));

    // Each clean jump from a lean back counts: a few jumps on, the tips stay away.
    const Ridden second = ride("LevelMode");
    EXPECT_EQ(std::count(second.tips.begin(), second.tips.end(),
                         std::pair<std::string, float>(first.tips.front())),
              1)
        << "once more at the first kicker, then learned";
    const Ridden third = ride("LevelMode");
    EXPECT_EQ(third.outcome, AutoplayRide::Outcome::Completed);
    EXPECT_FALSE(told(third, "Lean back before the ramp"));
    EXPECT_FALSE(told(third, "Lean to land level"));
    auto e = launch("LevelMode");
    CoachProgress progress(e->prefs());
    EXPECT_TRUE(progress.learned(CoachSkill::Kicker));
    EXPECT_TRUE(progress.learned(CoachSkill::Landing));
}

TEST_F(CoachRide, ATipsKeyChipNamesTheKeysThePlayerBound) {
    struct Case {
        const char* file;
        const char* shows;
    };
    const Case ramp[] = {
        {nullptr, "A / Left"},
        {R"({"a": "J"})", "J / Left"},
        {R"({"a": ["Q", "J"], "left": "Keypad 4"})", "Q / Keypad 4"},
        {R"({"down": "A"})", "Left"},  // A brakes now, so only Left leans back
    };
    for (const Case& c : ramp) {
        SCOPED_TRACE(c.file ? c.file : "no key map");
        const auto [text, chip] = firstTip(keyMap(c.file), rideWell);
        EXPECT_EQ(text, "Lean back before the ramp");
        EXPECT_EQ(chip, c.shows);
    }

    // The shell's ride shows the same tip, with the same keys.
    const auto [shellText, shellChip] =
        firstTip(keyMap(R"({"a": "J"})"), rideWell, "ShellGameplay");
    EXPECT_EQ(shellText, "Lean back before the ramp");
    EXPECT_EQ(shellChip, "J / Left");

    // A rider who stops out on the course, long after the jumps are learned: the tip's own text
    // names the key too.
    const auto learned = [](const std::function<void(Engine&)>& keys) {
        return [keys](Engine& e) {
            CoachProgress p(e.prefs());
            for (CoachSkill s : {CoachSkill::Kicker, CoachSkill::Landing, CoachSkill::Spikes})
                while (!p.learned(s)) p.practised(s);
            if (keys) keys(e);
        };
    };
    const auto stopAt = [](Engine& e) {
        const Bicycle* b = e.find(Bicycle::kBodyName)->get<Bicycle>();
        ControlHub* hub = e.find(ControlHub::kObjectName)->get<ControlHub>();
        hub->horizontal = 0;
        hub->vertical = b->distance < Course::kStartDistance + 8 ? 1.f
                        : b->speed > 0.2f                        ? -1.f
                                                                 : 0.f;
    };
    const Case stuck[] = {
        {nullptr, "Hold S to go back to the start|S / Down"},
        {R"({"s": "K"})", "Hold K to go back to the start|K / Down"},
    };
    for (const Case& c : stuck) {
        SCOPED_TRACE(c.file ? c.file : "no key map");
        const auto [text, chip] = firstTip(learned(keyMap(c.file)), stopAt);
        EXPECT_EQ(text + "|" + chip, c.shows);
    }
}

TEST_F(CoachRide, TheTipsSettingSurvivesARelaunchAndHidesEveryTip) {
    // Either menu's row sets it for every ride.
    for (const std::string scene : {"MainMenu", "ShellMenu"}) {
        SCOPED_TRACE(scene);
        const auto row = [](Engine& menu) {
            SceneObject* o = menu.findPath("/Canvas/Settings/Tips");
            return o ? o->get<SettingChoice>() : nullptr;
        };
        {
            auto menu = launch(scene, [](Engine& e) { e.prefs().setInt(keys::CoachTips, 1); });
            menu->runFrame();
            SettingChoice* tips = row(*menu);
            ASSERT_NE(tips, nullptr);
            EXPECT_EQ(tips->text(), "Tips: on");
            tips->Next();
            EXPECT_EQ(tips->text(), "Tips: off");
        }
        auto menu = launch(scene);
        menu->runFrame();
        ASSERT_NE(row(*menu), nullptr);
        EXPECT_EQ(row(*menu)->text(), "Tips: off");
        EXPECT_FALSE(CoachProgress(menu->prefs()).tipsOn());
    }
    for (const std::string scene : {"LevelMode", "ShellGameplay"}) {
        const Ridden off = ride(scene);
        EXPECT_EQ(off.outcome, AutoplayRide::Outcome::Completed) << scene;
        EXPECT_TRUE(off.tips.empty()) << scene << ": " << off.tips.front().first;
    }
}

TEST_F(CoachRide, ARideGoesTheSameWithTipsOnAndOff) {
    for (const std::string scene : {"LevelMode", "AdventureMode", "ShellGameplay"}) {
        SCOPED_TRACE(scene);
        // Both from nothing learned, so that the tips come where they can.
        const auto tips = [](int on) {
            return [on](Engine& e) {
                e.prefs().setInt(keys::CoachLearned, 0);
                e.prefs().setInt(keys::CoachTips, on);
            };
        };
        const Ridden on = ride(scene, tips(1));
        const Ridden off = ride(scene, tips(0));
        EXPECT_FALSE(on.tips.empty());
        EXPECT_TRUE(off.tips.empty());
        EXPECT_EQ(on.outcome, off.outcome);
        ASSERT_EQ(on.poses.size(), off.poses.size());
        EXPECT_TRUE(on.poses == off.poses) << "every frame's pose and countdown, bit for bit";
    }
}

TEST_F(CoachRide, TheBotRidesWithoutTipsAndTeachesTheCoachNothing) {
    const Ridden bot = ride("LevelMode", {}, true);
    EXPECT_EQ(bot.outcome, AutoplayRide::Outcome::Completed);
    EXPECT_TRUE(bot.tips.empty());
    auto e = launch("LevelMode");
    EXPECT_EQ(e->prefs().getInt(keys::CoachLearned, 0), 0);
}

}  // namespace
}  // namespace ts
