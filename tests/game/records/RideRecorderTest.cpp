// The ride clock, the records, replays, ghosts and the restart in the game's own riding scenes,
// ridden headless by the bot through the launcher the command line uses.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <string>

#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/InterstitialAd.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/RiderLook.h"
#include "engine/kit/RidingBot.h"
#include "engine/physics/Collider.h"
#include "engine/records/RecordStore.h"
#include "engine/scene/Content.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shape.h"
#include "game/records/RideRecorder.h"
#include "game/records/RideReplay.h"
#include "game/records/RideSummary.h"
#include "game/save/PrefKeys.h"
#include "game/session/Timer.h"
#include "game/session/collectable.h"
#include "game/session/finish.h"
#include "game/session/gameplay.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/LevelModel_Handler.h"
#include "game/shell/TimerScript.h"
#include "tests/engine/prefs/StoreTestFiles.h"

namespace ts {
namespace {

// Rides whole levels without a window and checks what the recorder, the record store, the ghost
// and the result cards make of them. The fixture keeps one data directory for all the engines of a
// test, so a ride in one engine becomes the stored best that the next one races or replays.
// rideOut runs frames until the ride ends, and its hook acts or measures between frames. The shell
// has its own launch and ride helpers, because its level starts from a button and ends on its own
// panels.
const AutoplayTarget kLevel0{"LevelMode", 0};
// This is 10800 frames, or three minutes at 60 frames a second. It bounds the riding loops, so a
// ride that never ends fails instead of hanging the run.
constexpr int kMostFrames = 60 * 60 * 3;

class RealRide : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> launch(const AutoplayTarget& target,
                                   const std::function<void(Engine&)>& prepare = {},
                                   bool bot = true) {
        HeadlessLauncher::Settings s;
        s.dataDir = dir.path();
        s.contentDir = content;
        s.start = target.mode;
        s.logToStdout = false;
        // The launcher is a local and is gone once this returns; the engine it hands out lives on
        // without it.
        HeadlessLauncher l(s);
        return l.launch([&](Engine& e) {
            // The sink writes into the fixture, so the lines of all engines launched through here
            // gather in one list, and an engine must not outlive its test.
            e.log().addSink([this](std::string_view line) { log.emplace_back(line); });
            target.pickLevel(e.prefs());
            AutoplayRide::start(e, bot);
            // Runs last in this callback, so prefs and state set by a test win over the ones set
            // just above.
            if (prepare) prepare(e);
        });
    }
    /// Runs frames until the ride's panel shows; `each(frame)` runs before every frame.
    RideRecorder& rideOut(Engine& e, const std::function<void(int)>& each = {}) {
        AutoplayRide* watched = AutoplayRide::find(e);
        // The loop also stops at the frame limit. The outcome is then still Riding, and the check
        // below reports it with the watcher's summary.
        for (int i = 0; i < kMostFrames && watched->outcome() == AutoplayRide::Outcome::Riding;
             ++i) {
            if (each) each(i);
            e.runFrame();
        }
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. After a failed ride the caller still gets the recorder.
        EXPECT_EQ(watched->outcome(), AutoplayRide::Outcome::Completed) << watched->summary();
        // The recorder belongs to the engine's scene, so the reference is good only while that
        // engine lives and the attempt is not restarted.
        return *RideRecorder::current(e);
    }
    /// The bot rides level 0 after waiting `frames` frames at the start line (a slower ride than
    /// its own); `each` runs before every frame.
    RideRecorder& rideAfterWaiting(std::unique_ptr<Engine>& e, int frames,
                                   const std::function<void(int)>& each = {}) {
        // The engine goes out through the parameter because the returned recorder lives inside it.
        // It is set before the first frame, so the caller's hook can use it too.
        e = launch(kLevel0);
        RidingBot* bot = AutoplayRide::find(*e)->object().get<RidingBot>();
        bot->setEnabled(frames == 0);
        return rideOut(*e, [&](int frame) {
            // The hook runs before its frame, so with frames = 90 the frames 0 to 89 pass without
            // the bot, and it rides from frame 90 on.
            if (frame == frames) bot->setEnabled(true);
            if (each) each(frame);
        });
    }
    std::int64_t rideSteps(const AutoplayTarget& target = kLevel0) {
        auto e = launch(target);
        // The count is copied out before the engine is destroyed at the end of the function.
        return rideOut(*e).steps();
    }
    bool logged(std::string_view part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Shared by every launch of a test: this is how a best ride reaches the next engine.
    TempDir dir;
    // A test may point this at another content tree, and launches after that use it.
    std::filesystem::path content = Content::defaultDir();
    std::vector<std::string> log;
};

TEST_F(RealRide, APauseAndAFullScreenAdAddNothingToTheRideTime) {
    // The bot's ride is repeatable, so its step count serves as an exact reference for the paused
    // ride.
    const std::int64_t plain = rideSteps();
    ASSERT_GT(plain, 100);

    auto paused = launch(kLevel0);
    RideRecorder& pausedRide = rideOut(*paused, [&](int frame) {
        // Frames 60 to 149 are paused, which is 1.5 s. At 0.02 s a step, a clock that ran on would
        // show about 75 steps too many.
        if (frame == 60) gameplay::instance(*paused)->PauseGame();
        if (frame == 150) gameplay::instance(*paused)->Resume();
    });
    EXPECT_EQ(pausedRide.steps(), plain) << "the pause is not ride time";

    auto withAd = launch(kLevel0);
    AdNetwork& ads = withAd->state<AdNetwork>();
    ads.setFill(true);
    // With fill on and no latency, the ad requested below must be loaded by frame 60, when it is
    // shown.
    ads.setLatency(0);
    ads.setInterstitialCap(0);  // the level start's own interstitial must not hold this one back
    auto ad = InterstitialAd::create(ads, "ride");
    ad->load(AdRequest{});
    std::int64_t atOpen = -1, atClose = -1;
    RideRecorder& adRide = rideOut(*withAd, [&](int frame) {
        if (frame == 60) {
            ASSERT_TRUE(ad->isLoaded());
            ad->show();
        }
        // Each reading is taken once, at the first hook that sees the ad up and at the first that
        // sees it gone. The value -1 means not seen yet.
        const bool showing = ads.showing().has_value();
        if (showing && atOpen < 0) atOpen = RideRecorder::current(*withAd)->steps();
        if (!showing && atOpen >= 0 && atClose < 0)
            atClose = RideRecorder::current(*withAd)->steps();
    });
    ASSERT_GE(atOpen, 0) << "the ad never showed";
    ASSERT_GE(atClose, 0) << "the ad never closed";
    // The readings are taken between frames, so a single step in a frame where the ad opens or
    // closes is let through.
    EXPECT_LE(atClose - atOpen, 1) << "the clock ran under the ad";
    EXPECT_TRUE(adRide.finished());
}

TEST_F(RealRide, ABestIsReplacedOnlyByAFasterRideAndOutlivesARelaunch) {
    // The engine is a local of the lambda, so it is closed before the next ride opens the same
    // data directory. The outcome is returned by value and survives it.
    const auto rideWaiting = [&](int frames) {
        std::unique_ptr<Engine> e;
        return rideAfterWaiting(e, frames).result()->record;
    };
    // Waiting 90 frames costs 1.5 s, or about 75 steps, far more than is needed to tell the two
    // rides apart.
    const Records::Outcome slow = rideWaiting(90);
    EXPECT_TRUE(slow.newBest);
    const Records::Outcome fast = rideWaiting(0);
    EXPECT_TRUE(fast.newBest);
    ASSERT_EQ(fast.previousBest, slow.steps);
    EXPECT_LT(fast.steps, slow.steps);
    const Records::Outcome slowAgain = rideWaiting(90);
    EXPECT_FALSE(slowAgain.newBest);
    EXPECT_EQ(slowAgain.previousBest, fast.steps);
    // A slower ride leaves the best alone but still counts as a completion.
    EXPECT_EQ(slowAgain.completions, 3);

    // Reads the file directly instead of through the game's own records. The engine below is
    // launched because the key to look up comes from its recorder.
    auto relaunched = RecordStore::openFile(dir.path() / RecordStore::kFileName);
    auto e = launch(kLevel0);
    e->runFrame();
    const RideRecord* kept = relaunched->find(RideRecorder::current(*e)->key());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->bestSteps, fast.steps);
    EXPECT_EQ(kept->completions, 3);
}

// The settings switch writes the pref while a scene runs; the attempt after it follows it.
TEST_F(RealRide, TheGhostSettingCountsFromTheNextAttempt) {
    // Without a stored best there would be no ghost to switch.
    rideSteps();
    auto e = launch(kLevel0);
    e->runFrame();
    const auto restart = [&] {
        // Held weakly: the next attempt's recorder may take the old one's address.
        const Ref<RideRecorder> before(RideRecorder::current(*e));
        e->input().press(Key::R);
        // Runs until the old recorder is gone, for at most 10 frames, and then one more frame so
        // that the new attempt has started before it is looked at.
        for (int i = 0; i < 10 && before; ++i) e->runFrame();
        e->runFrame();
        EXPECT_FALSE(before) << "no new attempt";
        return RideRecorder::current(*e);
    };
    ASSERT_TRUE(RideRecorder::current(*e)->ghostShown());
    // The ghost is on to begin with, so 0, 1, 0 changes the setting each time and checks both
    // directions.
    for (const int on : {0, 1, 0}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        e->runFrames(30);
        e->prefs().setInt(RideRecorder::kGhostsKey, on);
        const RideRecorder* next = restart();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->ghostShown(), on == 1);
        EXPECT_EQ(next->ghost->activeInHierarchy(), on == 1);
    }
}

// Each split shown while a ride goes on: its value and what the HUD label says in what colour.
struct ShownSplit {
    // Counted in steps of 0.02 s: negative when ahead of the best ride, positive when behind it.
    std::int64_t stepsBehind;
    std::string text;
    Color color;
};

TEST_F(RealRide, SplitsSayAheadOrBehindTheBestRideAtEachCheckpoint) {
    const auto splitsOf = [&](int waiting) {
        std::unique_ptr<Engine> e;
        std::vector<ShownSplit> shown;
        std::optional<std::int64_t> last;
        RideRecorder& r = rideAfterWaiting(e, waiting, [&](int) {
            const RideRecorder& now = *RideRecorder::current(*e);
            const Label* label = now.splitLabel.get();
            // A split stays up over many frames, so it is noted only when it differs from what the
            // hook saw before. When the label hides, `last` becomes empty, so an equal split at a
            // later gate is still noted as a new one.
            if (now.shownSplit() && now.shownSplit() != last)
                shown.push_back({*now.shownSplit(), label->text, label->color});
            // Checked before every frame of the ride: the label is visible exactly while the
            // recorder has a split to show.
            EXPECT_EQ(label->object().activeInHierarchy(), now.shownSplit().has_value());
            last = now.shownSplit();
        });
        EXPECT_GE(r.gates(), 1u);
        EXPECT_EQ(r.ride().splits.size(), r.gates());
        for (std::int64_t at : r.ride().splits) EXPECT_NE(at, RideFile::kNotPassed);
        EXPECT_FALSE(r.shownSplit()) << "a split left over the finish";
        // The shown splits and the gate count are returned as copies, because the engine ends with
        // this lambda.
        return std::pair{shown, r.gates()};
    };
    const auto [first, gates] = splitsOf(60);
    EXPECT_TRUE(first.empty()) << "a split with no best to race";

    // Faster than the best by the second it waited less: green and negative at every gate.
    const auto [ahead, gatesAgain] = splitsOf(0);
    ASSERT_EQ(ahead.size(), gates);
    for (const ShownSplit& s : ahead) {
        // The best ride waited 60 frames, which is 1 s or 50 steps. The bound of 40 leaves some
        // room, as the gain at a gate need not be exactly the wait.
        EXPECT_LT(s.stepsBehind, -40);
        EXPECT_EQ(s.text, RideRecorder::splitText(s.stepsBehind));
        EXPECT_EQ(s.text[0], '-');
        EXPECT_GT(s.color.g, s.color.r);
    }
    // Now against that faster best, a ride that waits 1.2 s is behind: red and positive.
    const auto [behind, gatesThird] = splitsOf(72);
    ASSERT_EQ(behind.size(), gates);
    for (const ShownSplit& s : behind) {
        // 72 frames of waiting are 1.2 s, or 60 steps, so the loss at each gate must come out well
        // above 40.
        EXPECT_GT(s.stepsBehind, 40);
        EXPECT_EQ(s.text[0], '+');
        EXPECT_GT(s.color.r, s.color.g);
    }
}

TEST(RideRecorderText, TimesReadAsMinutesSecondsAndHundredths) {
    // A step is two hundredths of a second: 604 steps are 1208 hundredths, or 12.08 s. Negative
    // counts read as zero and minutes run on past 99. The last row is what half the largest count
    // gives once doubled: 9223372036854775806 hundredths, which is 1537228672809129 whole minutes
    // and 1806 hundredths, so the doubling must not overflow.
    const struct {
        std::int64_t steps;
        const char* text;
    } cases[] = {{0, "00:00.00"},
                 {604, "00:12.08"},
                 {3000, "01:00.00"},
                 {-5, "00:00.00"},
                 {300000, "100:00.00"},
                 {std::numeric_limits<std::int64_t>::max(), "1537228672809129:18.06"}};
    for (const auto& c : cases) EXPECT_EQ(RideRecorder::timeText(c.steps), c.text) << c.steps;
}

TEST(RideRecorderText, SplitsReadInSecondsWithTheirSign) {
    // Splits are not broken into minutes: -3050 steps are 6100 hundredths and read as -61.00. Zero
    // carries no sign.
    const struct {
        std::int64_t steps;
        const char* text;
    } cases[] = {{-42, "-0.84"}, {60, "+1.20"}, {0, "0.00"}, {-3050, "-61.00"}, {1, "+0.02"}};
    for (const auto& c : cases) EXPECT_EQ(RideRecorder::splitText(c.steps), c.text) << c.steps;
}

TEST_F(RealRide, AChangedCourseSetsItsOldRecordAside) {
    // Leaves a record of the unchanged course in the data directory, for the changed one to be
    // checked against.
    const std::int64_t before = rideSteps();
    // The same level with its first stretch a metre longer: another course.
    const std::filesystem::path changed = dir.path() / "content";
    // The change is made in a copy, so the game's own content stays as it is for the other tests.
    std::filesystem::copy(content, changed, std::filesystem::copy_options::recursive);
    const auto scene = changed / "scenes" / "LevelMode.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(scene));
    bool moved = false;
    for (auto& o : j["objects"])
        if (o["name"] == "Levels")
            for (auto& level : o["children"])
                if (level["name"] == "Level0")
                    for (auto& part : level["children"])
                        if (part.contains("components"))
                            for (auto& c : part["components"])
                                if (c["type"] == "Course" && !moved) {
                                    c["features"][0] = "flat 15";
                                    moved = true;
                                }
    // If the scene file no longer has this layout, the loops above change nothing. The test must
    // stop here, or it would ride the old course.
    ASSERT_TRUE(moved);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launch reads it.
    std::ofstream(scene) << j.dump(2);
    // Only the content changes: the data directory is the same, so the old record is still on disk
    // when the level starts.
    content = changed;

    auto e = launch(kLevel0);
    e->runFrame();
    EXPECT_EQ(e->state<Records>().find(*e, RideRecorder::current(*e)->key()), nullptr);
    EXPECT_TRUE(logged("the course of LevelMode:0 has changed; its earlier record is set aside"));
    EXPECT_FALSE(RideRecorder::current(*e)->ghostShown()) << "no ghost of another course";
    bool split = false;
    const Records::Outcome first =
        rideOut(*e, [&](int) { split = split || RideRecorder::current(*e)->shownSplit(); })
            .result()
            ->record;
    EXPECT_FALSE(split) << "a split against the old course's ride";
    EXPECT_FALSE(first.previousBest) << "compared with the old course's " << before;
    // The completions start again at 1, so the earlier ride does not count towards the changed
    // course.
    EXPECT_EQ(first.completions, 1);
}

TEST_F(RealRide, ADamagedRecordFileIsLeftUntouchedAndTheGamePlaysOn) {
    const auto file = dir.path() / RecordStore::kFileName;
    writeBytes(file, std::string(5000, '\x17'));
    // Taken after the damaged file is written and before the launch, so any later change to that
    // file shows up as a difference.
    const auto before = snapshot(dir.path());
    auto e = launch(kLevel0);
    RideRecorder& r = rideOut(*e);
    EXPECT_TRUE(logged("records are off this run: record store " + file.string() +
                       ": not a SQLite database"));
    EXPECT_TRUE(r.finished());
    EXPECT_GT(r.steps(), 0) << "the ride is still timed";
    // The engine is closed before the second snapshot, so anything it writes on shutdown is
    // compared too.
    e.reset();
    auto after = snapshot(dir.path());
    // The launcher's own files come and go; the record file and its neighbours do not.
    for (auto it = after.begin(); it != after.end();)
        it = it->first.starts_with("prefs") || it->first.starts_with("analytics") ? after.erase(it)
                                                                                  : ++it;
    EXPECT_EQ(after, before);
    // The message must come exactly once in the whole run, although the ride both looks a record
    // up and finishes.
    int said = 0;
    for (const auto& l : log) said += l.find("records are off") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// The active look of kind L under `o`.
template <class L>
const L* shownLook(const SceneObject& o) {
    return o.getInChildren<L>();
}

// The ghost is drawn as a bicycle and rider model, see-through, in the live rider's looks (the
// ones it was recorded with), and nothing else of it shows.
void expectSeeThroughModelsOfTheLiveRider(Engine& e, const SceneObject& ghost) {
    std::vector<Shape*> shapes;
    // The `true` takes in inactive objects, so a shape that is merely hidden counts as well.
    ghost.collectInChildren(shapes, true);
    EXPECT_TRUE(shapes.empty()) << "a box or ball of the old ghost is left";
    std::vector<Model*> models;
    ghost.collectInChildren(models);
    // The models are collected without inactive ones: one bicycle and one rider must be showing. A
    // failing ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(models.size(), 2u);
    std::vector<ModelPart> parts;
    for (const Model* m : models) m->addParts(parts);
    // Guards the loop below, which would pass without checking anything if the models gave no
    // parts.
    ASSERT_GT(parts.size(), 40u);
    for (const ModelPart& p : parts) ASSERT_LE(p.color.a, 0.46f) << "a solid part";
    const SceneObject& live = *e.find(Bicycle::kBodyName);
    const BicycleLook* bike = shownLook<BicycleLook>(ghost);
    const RiderLook* rider = shownLook<RiderLook>(ghost);
    ASSERT_TRUE(bike && rider && shownLook<BicycleLook>(live) && shownLook<RiderLook>(live));
    EXPECT_EQ(bike->style, shownLook<BicycleLook>(live)->style);
    EXPECT_TRUE(bike->color == shownLook<BicycleLook>(live)->color);
    EXPECT_EQ(rider->style, shownLook<RiderLook>(live)->style);
    EXPECT_TRUE(rider->shirt == shownLook<RiderLook>(live)->shirt);
}

// Follows the ghost frame by frame: how far it rolled forwards, and how far its crank turned.
struct GhostPedalling {
    // Starts from where the ghost and its crank are now, so the first look adds only what happened
    // since. `crank` is read through `bike`, which therefore has to be declared before it. The
    // watched ghost must outlive this object, as only references to it are kept.
    explicit GhostPedalling(const SceneObject& watched)
        : ghost(watched),
          bike(*watched.getInChildren<BicycleLook>()),
          at(watched.transform().position()),
          crank(bike.crank()) {}
    void look() {
        const Vec3 now = ghost.transform().position();
        const Vec3 moved = now - at;
        // A move of 2 m or more in one frame is a jump to another place and not rolling, so it is
        // left out, but `at` still follows it. The dot product makes rolling backwards count as
        // negative.
        if (moved.length() < 2) rolled += moved.dot(ghost.transform().forward());
        at = now;
        // Folds the difference into half a turn either way, so passing the end of a full turn does
        // not look like a turn back. From 6.2 to 0.1 the plain difference is -6.1, and the folded
        // one is about 0.18. This holds as long as the crank turns less than half a turn in a
        // frame.
        cranked += std::remainder(bike.crank() - crank, 2 * std::numbers::pi_v<float>);
        crank = bike.crank();
    }
    const SceneObject& ghost;
    const BicycleLook& bike;
    Vec3 at;
    float crank;
    float rolled = 0, cranked = 0;
};

// Its tests run once for each level in the list at the end of the file.
class EveryMode : public RealRide, public ::testing::WithParamInterface<AutoplayTarget> {};

TEST_P(EveryMode, TheGhostIsTheRidersSeeThroughModelPedallingAsItRolls) {
    auto first = launch(GetParam());
    rideOut(*first);
    // The first engine is still open here, so the best has to be readable by another engine as
    // soon as the ride is over.
    auto second = launch(GetParam());
    second->runFrame();
    SceneObject* ghost = RideRecorder::current(*second)->ghost.get();
    ASSERT_TRUE(ghost && ghost->activeInHierarchy());
    expectSeeThroughModelsOfTheLiveRider(*second, *ghost);
    GhostPedalling watch(*ghost);
    rideOut(*second, [&](int) { watch.look(); });
    // Makes sure there was a real distance to compare, as the tolerance below shrinks with it.
    EXPECT_GT(watch.rolled, 50.f);
    // The crank is geared to the rear wheel (2.6 turns of the wheel, 0.34 m from hub to tyre,
    // to one of the crank), and the legs are on the pedals wherever it stands.
    EXPECT_NEAR(watch.cranked, watch.rolled / 0.34f / 2.6f, watch.rolled / 0.34f / 2.6f * 0.03f);
}

TEST_F(RealRide, TheGhostWearsTheBicycleAndRiderItsRideWasRiddenWithAndRidesItsPoses) {
    auto first = launch(kLevel0);
    const RideRecorder& recorded = rideOut(*first);
    EXPECT_EQ(recorded.ride().bicycleLook, 0);
    EXPECT_EQ(recorded.ride().riderLook, 0);
    // Picks looks other than 0 for the live rider, so a ghost that copied what is shown now would
    // be told apart from one that wears its own ride's looks.
    auto second = launch(kLevel0, [](Engine& e) {
        e.prefs().setInt(keys::SelectedVehicle, 2);
        e.prefs().setInt(keys::SelectedCharacters, 3);
    });
    second->runFrame();
    const RideRecorder& now = *RideRecorder::current(*second);
    EXPECT_EQ(now.ride().bicycleLook, 2) << "this ride's own looks are kept with it";
    EXPECT_EQ(now.ride().riderLook, 3);
    const SceneObject& ghost = *now.ghost;
    EXPECT_EQ(shownLook<BicycleLook>(ghost)->style,
              second->findPath("/rigid_bike/Frames/Frame0")->get<BicycleLook>()->style);
    EXPECT_TRUE(shownLook<RiderLook>(ghost)->shirt ==
                second->findPath("/rigid_bike/Rider/Body0")->get<RiderLook>()->shirt);
    // Keeps the check above meaningful: if both riders wore the same shirt, it would prove
    // nothing.
    EXPECT_FALSE(shownLook<RiderLook>(ghost)->shirt ==
                 shownLook<RiderLook>(*second->find(Bicycle::kBodyName))->shirt);

    // It rides the best ride's poses as stored, not its inputs on the bicycle ridden now.
    const RideFile best = RideFile::decode(recorded.ride().encode());
    // `best` has been through encode and decode because stored positions are rounded, and an exact
    // match with the unrounded ones would fail. After n steps the ghost stands at pose n. Past the
    // end it stays on the last one: with 600 poses, step 600 still gives pose 599.
    const auto expectedAt = [&] {
        const auto at = static_cast<std::size_t>(now.steps());
        return best.steps[std::min(at, best.steps.size() - 1)].position;
    };
    int off = 0;
    rideOut(*second, [&](int) { off += !(ghost.transform().position() == expectedAt()); });
    EXPECT_EQ(off, 0) << "frames the ghost stood elsewhere than its ride's pose";
    EXPECT_TRUE(ghost.transform().position() == expectedAt());
}

TEST_P(EveryMode, AReplayedBestRideEndsAtTheFinishInItsRecordedTimeStepForStep) {
    auto recorded = launch(GetParam());
    const RideRecorder& original = rideOut(*recorded);
    // A copy of the ride as it was recorded in memory. The poses in the file are rounded, so only
    // the unrounded ones can be matched bit for bit.
    const RideFile ride = original.ride();

    auto replayed = launch(
        GetParam(), [](Engine& e) { e.state<RideReplay>().bestOfLevel = true; }, false);
    // No bot was added, so the ride can finish only if the recorded inputs steer it there.
    const RideRecorder& again = rideOut(*replayed);
    ASSERT_TRUE(again.replaying());
    EXPECT_EQ(again.steps(), original.steps());
    ASSERT_EQ(again.ride().steps.size(), ride.steps.size());
    // The same simulation, not one close to it: every pose of every step matches bit for bit.
    for (std::size_t i = 0; i < ride.steps.size(); ++i) {
        // Stops at the first step that differs, since the steps after it would most likely differ
        // too and bury the cause.
        ASSERT_TRUE(again.ride().steps[i].position == ride.steps[i].position) << "step " << i;
        ASSERT_TRUE(again.ride().steps[i].rotation == ride.steps[i].rotation) << "step " << i;
    }
}

// The rider rolls on past the finish line until the completion panel shows; a coin taken
// there is on the card as it is in the bot's own count.
TEST_P(EveryMode, TheCardCountsACoinTakenBetweenTheFinishLineAndThePanel) {
    // No bot here: the test queues the contacts itself, so exactly one coin is taken and at a
    // known moment.
    auto e = launch(GetParam(), {}, false);
    e->runFrames(5);
    SceneObject& body = *e->find(Bicycle::kBodyName);
    // Reports the rider's body as touching the finish without riding there. The contact is handled
    // in the next frame, which ends the timed ride while the panel is still to come.
    e->queueContact(Engine::ContactKind::Touch, e->findComponent<finish>()->object(), body);
    e->runFrame();
    const RideRecorder& recorder = *RideRecorder::current(*e);
    ASSERT_TRUE(recorder.finished());
    const int onCourse = recorder.result()->coinsOnCourse;
    // With more than one coin on the course, "1 of N" cannot be confused with having taken them
    // all.
    ASSERT_GT(onCourse, 1);
    e->queueContact(Engine::ContactKind::Enter, e->findComponent<collectable>()->object(), body);
    rideOut(*e);
    // Gives the card a frame to catch up after the watcher has seen the end of the ride.
    e->runFrame();
    EXPECT_EQ(recorder.coinsTaken(), 1);
    const Label* coins = e->findComponent<RideSummary>()->coins.get();
    ASSERT_TRUE(coins && coins->object().activeInHierarchy());
    EXPECT_EQ(coins->text, fmt::format("COINS 1 / {}", onCourse));
    EXPECT_NE(AutoplayRide::find(*e)->summary().find(fmt::format(" 1 of {} coins", onCourse)),
              std::string::npos);
}

TEST_P(EveryMode, AGhostTouchesNothingAndChangesNoRide) {
    auto first = launch(GetParam());
    const RideRecorder& alone = rideOut(*first);
    EXPECT_FALSE(alone.ghostShown());
    const RideFile ride = alone.ride();

    auto second = launch(GetParam());
    second->runFrame();
    const RideRecorder* withGhost = RideRecorder::current(*second);
    ASSERT_TRUE(withGhost->ghostShown());
    SceneObject* ghost = withGhost->ghost.get();
    ASSERT_NE(ghost, nullptr);
    // Looks through inactive children too: no part of the ghost may have a collider.
    EXPECT_EQ(ghost->getInChildren<Collider>(true), nullptr);
    const Vec3 ghostStart = ghost->transform().position();
    int framesMoved = 0;
    // Counts the frames in which the ghost is away from its starting place, to show that there was
    // a moving ghost in the ride being compared.
    const RideRecorder& raced = rideOut(
        *second, [&](int) { framesMoved += !(ghost->transform().position() == ghostStart); });
    EXPECT_GT(framesMoved, 100) << "the ghost rode along";
    EXPECT_EQ(raced.steps(), alone.steps());
    ASSERT_EQ(raced.ride().steps.size(), ride.steps.size());
    // Compared without tolerance: the same inputs must lead to the same end, with or without a
    // ghost alongside.
    EXPECT_TRUE(raced.ride().steps.back().position == ride.steps.back().position);

    auto off = launch(GetParam(), [](Engine& e) { e.prefs().setInt(RideRecorder::kGhostsKey, 0); });
    off->runFrame();
    EXPECT_FALSE(RideRecorder::current(*off)->ghostShown());
    // The ghost object still exists when the setting is off; it is inactive, not missing.
    EXPECT_FALSE(RideRecorder::current(*off)->ghost->activeInHierarchy());
}

TEST_P(EveryMode, RestartByTheHudButtonOrRPutsTheRiderOnTheStartLineWithAFreshCountdown) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "R" : "button");
        auto e = launch(GetParam());
        e->runFrame();
        // Read after one frame, when the rider may already have moved a little, which is why the
        // comparison further down allows 0.2.
        const Vec3 start = e->find(Bicycle::kBodyName)->transform().position();
        const float fullTime = Timer::instance(*e)->Tvalue;
        e->runFrames(200);
        // 200 frames are about 166 steps. This and the next check make sure there is progress for
        // the restart to undo.
        ASSERT_GT(RideRecorder::current(*e)->steps(), 100);
        ASSERT_FALSE(e->find(Bicycle::kBodyName)->transform().position() == start);
        if (byKey) {
            e->input().press(Key::R);
        } else {
            Button* restart = e->findPath("/RideHUD/Restart")->get<Button>();
            ASSERT_NE(restart, nullptr);
            ASSERT_TRUE(restart->click());
        }
        e->runFrame();  // the restart takes effect at the end of this frame
        e->runFrame();  // the first frame of the new attempt
        // The body, the recorder and the timer are looked up again after the restart, because
        // pointers from before it may belong to the old attempt.
        EXPECT_LT((e->find(Bicycle::kBodyName)->transform().position() - start).length(), 0.2f)
            << "not back at the start line";
        // Two frames at 60 a second hold at most two steps of 0.02 s, so 3 leaves a little room
        // while still ruling out a clock that ran on.
        EXPECT_LE(RideRecorder::current(*e)->steps(), 3);
        EXPECT_GE(Timer::instance(*e)->Tvalue, fullTime - 0.1f);
    }
}

// The shell's level 0 as the game launches it: the loading screen, the objective, "Ride!", then
// the riding bot.
class ShellRide : public RealRide {
  protected:
    // No ride watcher is started here, so rideOut cannot be used with this engine; rideOutShell
    // goes by the shell's own panels.
    std::unique_ptr<Engine> launchShell() {
        HeadlessLauncher::Settings s;
        s.dataDir = dir.path();
        s.contentDir = content;
        s.start = "ShellGameplay";
        s.logToStdout = false;
        auto e = HeadlessLauncher(s).launch(
            [](Engine& engine) { engine.prefs().setInt(keys::SelectedLevel, 0); });
        e->runFrame();
        return e;
    }
    // False also when nothing exists at the path, which lets the waiting loops run while a scene
    // is still being built.
    static bool shown(Engine& e, const char* path) {
        SceneObject* o = e.findPath(path);
        return o && o->activeInHierarchy();
    }
    // Waits for the objective (a reload included), presses Ride! and lets the bot ride.
    static void ride(Engine& e) {
        for (int i = 0; i < 60 * 15 && !shown(e, "/Canvas/Objective"); ++i) e.runFrame();
        // A failing ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(shown(e, "/Canvas/Objective"));
        EXPECT_EQ(RideRecorder::current(e)->steps(), 0) << "timed before the ride";
        ASSERT_TRUE(e.findPath("/Canvas/Objective/Go")->get<Button>()->click());
        // The bot is added after the button is pressed, so it has no part in the loading or the
        // objective screen.
        e.createObject("Bot").add<RidingBot>();
    }
    // Goes through the live handler on each call; a reference kept over a restart would point into
    // the old level.
    static TimerScript& countdown(Engine& e) {
        return *GameplayScript_Handler::live(e)->currentLevelModel->timerScript;
    }
    // Runs frames until the shell's level ends; true when it was completed.
    static bool rideOutShell(Engine& e, const std::function<void(int)>& each = {}) {
        for (int i = 0; i < kMostFrames && !shown(e, "/Canvas/Complete"); ++i) {
            if (shown(e, "/Canvas/Failed")) return false;
            if (each) each(i);
            e.runFrame();
        }
        // Checked again because the loop also ends at the frame limit, and that counts as not
        // completed.
        return shown(e, "/Canvas/Complete");
    }
};

TEST_F(ShellRide, ThePauseScreenAddsNothingToTheRideTimeAndTheBestIsKept) {
    auto e = launchShell();
    ASSERT_NO_FATAL_FAILURE(ride(*e));
    GameplayScript_Handler& shell = *GameplayScript_Handler::live(*e);
    std::int64_t atPause = -1, atResume = -1;
    ASSERT_TRUE(rideOutShell(*e, [&](int frame) {
        if (frame == 60) {
            shell.pauseGameDialoug();
            atPause = RideRecorder::current(*e)->steps();
        }
        // The count is read before the game resumes. The pause lasts 180 frames, or 3 s; at a
        // tenth of the speed that would still add about 15 steps if the clock followed the world.
        if (frame == 240) {
            atResume = RideRecorder::current(*e)->steps();
            shell.resumeGameplay();
        }
    }));
    // Makes sure the ride was under way at the pause, as two equal readings of zero would prove
    // nothing.
    ASSERT_GT(atPause, 30);
    // Behind the pause screen the world still creeps on at a tenth of its speed.
    EXPECT_EQ(atResume, atPause) << "the clock ran behind the pause screen";
    const RideRecorder& r = *RideRecorder::current(*e);
    ASSERT_TRUE(r.finished());
    EXPECT_EQ(r.key().mode, "ShellGameplay");
    const RideRecord* best = e->state<Records>().find(*e, r.key());
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->bestSteps, r.steps());
    EXPECT_EQ(e->findPath("/Canvas/RideTime")->get<Label>()->text,
              RideRecorder::timeText(r.steps()));

    // The next attempt lingers over the objective: the ghost waits on the start line with it.
    auto again = launchShell();
    const RideRecorder& raced = *RideRecorder::current(*again);
    ASSERT_TRUE(raced.ghostShown()) << "the shell's best as a ghost";
    expectSeeThroughModelsOfTheLiveRider(*again, *raced.ghost);
    const Vec3 start = again->find(Bicycle::kBodyName)->transform().position();
    const auto ghostFromStart = [&] {
        return (raced.ghost->transform().position() - start).length();
    };
    // Eight seconds in which nobody presses Ride!, far longer than the ghost would need to be seen
    // leaving.
    again->runFrames(60 * 8);
    EXPECT_LT(ghostFromStart(), 0.5f) << "the ghost left before the ride";
    ASSERT_NO_FATAL_FAILURE(ride(*again));
    again->runFrames(120);
    EXPECT_GT(ghostFromStart(), 5.f) << "the ghost stayed behind";
}

// The shell's completed screen gets the ride's card beside it: the time, the best, the medal
// drawn and named, and "New best!" only for a new best.
TEST_F(ShellRide, TheCompletedScreenShowsTheRideTimeTheBestAndTheMedalWon) {
    struct Card {
        std::string time, best, medal, sprite;
        bool newBest = false, medalShown = false;
    };
    const auto cardOf = [](Engine& e) {
        const auto text = [&](const char* part) {
            SceneObject* o = e.findPath(std::string("/RideCard/Card/") + part);
            // A missing label gives a text that matches no expectation, so the failure names it
            // instead of following a null pointer.
            return o && o->get<Label>() ? o->get<Label>()->text : std::string("(no label)");
        };
        EXPECT_TRUE(shown(e, "/RideCard/Card")) << "no card beside the completed screen";
        SceneObject* medal = e.findPath("/RideCard/Card/Medal");
        if (!medal || !medal->get<Image>()) return Card{};
        return Card{text("Time"),
                    text("Best"),
                    text("MedalName"),
                    medal->get<Image>()->sprite.name,
                    shown(e, "/RideCard/Card/NewBest"),
                    medal->activeInHierarchy()};
    };
    // The bot sets off `late` frames after "Ride!", so the second ride is the slower one.
    const auto rideLate = [&](int late) {
        // Repeats the steps of ride(), because here some frames have to pass between the button
        // and the bot. The time runs during them, so 60 frames cost about 50 steps.
        auto e = launchShell();
        for (int i = 0; i < 60 * 15 && !shown(*e, "/Canvas/Objective"); ++i) e->runFrame();
        EXPECT_FALSE(shown(*e, "/RideCard/Card")) << "the card before the ride";
        EXPECT_TRUE(e->findPath("/Canvas/Objective/Go")->get<Button>()->click());
        e->runFrames(late);
        e->createObject("Bot").add<RidingBot>();
        EXPECT_TRUE(rideOutShell(*e));
        e->runFrame();
        // The steps and the card's texts are copied into the pair, since the engine is destroyed
        // when the lambda returns.
        return std::pair{RideRecorder::current(*e)->steps(), cardOf(*e)};
    };

    const auto [fast, first] = rideLate(0);
    EXPECT_EQ(first.time, "TIME " + RideRecorder::timeText(fast));
    EXPECT_EQ(first.best, "BEST " + RideRecorder::timeText(fast));
    EXPECT_TRUE(first.newBest);
    // Gold is set a little above the bot's own time.
    EXPECT_EQ(first.medal, "GOLD");
    EXPECT_TRUE(first.medalShown);
    EXPECT_EQ(first.sprite, "MedalGold");

    const auto [slow, second] = rideLate(60);
    // The second ride must be clearly slower, or the medal and the best below could not differ
    // from the first card.
    ASSERT_GT(slow, fast + 40);
    EXPECT_EQ(second.time, "TIME " + RideRecorder::timeText(slow));
    EXPECT_EQ(second.best, "BEST " + RideRecorder::timeText(fast));
    EXPECT_FALSE(second.newBest);
    // A second and more behind the bot: past gold, within silver.
    EXPECT_EQ(second.medal, "SILVER");
    EXPECT_EQ(second.sprite, RideSummary::medalSprite(Medal::Silver));
}

TEST_F(ShellRide, RestartByTheButtonOrRPutsTheRiderOnTheStartLineWithAFreshCountdown) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "R" : "button");
        auto e = launchShell();
        const Vec3 start = e->find(Bicycle::kBodyName)->transform().position();
        ASSERT_NO_FATAL_FAILURE(ride(*e));
        // Read right after the button is pressed, before another frame runs. The new attempt is
        // read at the same moment, so the two values can be compared as equal.
        const float fullTime = countdown(*e).time;
        e->runFrames(200);
        const Ref<RideRecorder> before(RideRecorder::current(*e));
        ASSERT_GT(before->steps(), 100);
        // 200 frames take more than 3 s off the countdown; the check asks for 2, so that a fresh
        // countdown can be told from a continued one.
        ASSERT_LT(countdown(*e).time, fullTime - 2);
        if (byKey) {
            e->input().press(Key::R);
        } else {
            SceneObject* restart = e->findPath("/Canvas/RidingButtons/Restart");
            ASSERT_TRUE(restart && restart->activeInHierarchy());
            ASSERT_TRUE(restart->get<Button>()->click());
        }
        // The shell starts its level again through its own reload of the scene.
        for (int i = 0; i < 120 && before; ++i) e->runFrame();
        ASSERT_FALSE(before) << "no new attempt";
        ASSERT_NE(RideRecorder::current(*e), nullptr);
        EXPECT_LT((e->find(Bicycle::kBodyName)->transform().position() - start).length(), 0.2f)
            << "not back at the start line";
        // Exactly zero here, unlike in the other modes, because the shell waits at its objective
        // again and the clock starts with the ride.
        EXPECT_EQ(RideRecorder::current(*e)->steps(), 0);
        ASSERT_NO_FATAL_FAILURE(ride(*e));
        EXPECT_FLOAT_EQ(countdown(*e).time, fullTime);
        // Rides the new attempt to its end, so the restart must leave a level that can still be
        // completed.
        EXPECT_TRUE(rideOutShell(*e));
    }
}

// The mode is used as the test's name, and gtest needs these names to be unique, so a second level
// of the same mode would need a different naming function.
INSTANTIATE_TEST_SUITE_P(Modes, EveryMode,
                         ::testing::Values(AutoplayTarget{"LevelMode", 2},
                                           AutoplayTarget{"ChallangeMode", 1},
                                           AutoplayTarget{"AdventureMode", 0}),
                         [](const auto& test) { return test.param.mode; });

}  // namespace
}  // namespace ts
