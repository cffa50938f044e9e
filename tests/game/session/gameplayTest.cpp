// The level-mode controller, and what it shares with its challenge twin: the typed cases run on
// both ladders with each one's keys, labels and progress component.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/core/TypeInfo.h"
#include "game/session/gameplay.h"
#include "tests/game/session/SessionFixture.h"

namespace ts::test {
namespace {

// Compares axis by axis, so a failure names the one that is off. Angles are compared as plain
// numbers, without wrapping at 360.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// The base class depends on the type parameter, so the tests must reach its members through
// this->. What differs between the two ladders comes from Traits: the scene, the keys and the
// doubling button.
template <class T>
class LadderController : public LadderTest<T> {};
TYPED_TEST_SUITE(LadderController, LadderTypes, LadderNames);

TYPED_TEST(LadderController, LevelStartSwitchesOnTheStoredLevelAndPutsEveryoneOnItsMarkers) {
    using L = typename TestFixture::Traits;
    // Stored before the scene starts, since the controller picks its level at the start.
    this->prefs().setInt(L::levelKey, 3);
    this->start(L::scene);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(this->at("/Levels/Level" + std::to_string(i)).activeSelf(), i == 3) << i;
    expectNear(this->at("/FinishLine").transform().position(), finishMarkerPosition(3));
    expectNear(this->at("/FinishLine").transform().eulerAngles(), {0, 15, 0});
    // Every rider goes to the same start marker and takes over its rotation as well as its
    // position.
    for (const char* rider : {"/Riders/Rider0", "/Riders/Rider1"}) {
        expectNear(this->at(rider).transform().position(), startMarkerPosition(3));
        expectNear(this->at(rider).transform().eulerAngles(), {0, 30, 0});
    }
    EXPECT_TRUE(this->at("/Camera").activeSelf());
    EXPECT_TRUE(this->at("/Environment").activeSelf());
    EXPECT_FALSE(this->controller()->GamePaused);
    EXPECT_EQ(this->engine.clock().timeScale(), 1);
}

TYPED_TEST(LadderController, CompletionPaysTheLevelRewardAndTheDoublingPaysItAgain) {
    using L = typename TestFixture::Traits;
    enum class Shown { count, last, none };
    struct Case {
        int level;
        int reward;
        Shown where;
        int panel;  // the panel shown, -1 for none
    };
    // The reward is 100 times the level index plus one, up to index 6. Index 3 pays 400, so 1000
    // becomes 1400 and the doubling makes it 1800, with 800 on the label. Index 6 uses the panel
    // and label of the last level, and index 7 lies beyond the ladder: no pay, no panel, no pause.
    const Case cases[] = {{0, 100, Shown::count, 0}, {1, 200, Shown::count, 0},
                          {2, 300, Shown::count, 0}, {3, 400, Shown::count, 0},
                          {4, 500, Shown::count, 0}, {5, 600, Shown::count, 0},
                          {6, 700, Shown::last, 2},  {7, 0, Shown::none, -1}};
    // Eight of each, so that index 7 has a level and markers of its own and is not replaced by a
    // lower one.
    this->shape().levels = this->shape().heroMarkers = this->shape().finishMarkers = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        this->prefs().setInt(L::levelKey, c.level);
        this->prefs().setInt(keys::NumberOfCoins, 1000);
        this->start(L::scene);
        // Valid for this round only, because the next start loads the scene again.
        TypeParam& ctrl = *this->controller();
        ctrl.GameSuccess();
        EXPECT_EQ(this->coins(), 1000 + c.reward);
        const char* panels[] = {"/UI/Complete", "/UI/Failed", "/UI/LastComplete"};
        for (int p = 0; p < 3; ++p) EXPECT_EQ(this->at(panels[p]).activeSelf(), p == c.panel) << p;
        EXPECT_EQ(ctrl.GamePaused, c.panel >= 0);
        EXPECT_EQ(this->controls().enabled(), c.panel < 0);
        L::doubling(ctrl);
        EXPECT_EQ(this->coins(), 1000 + 2 * c.reward);
        // The label that does not belong to the level's panel has to stay empty, and for index 7
        // both do.
        std::string shownCount = c.where == Shown::count ? std::to_string(2 * c.reward) : "";
        std::string shownLast = c.where == Shown::last ? std::to_string(2 * c.reward) : "";
        EXPECT_EQ(this->label("/UI/Count").text, shownCount);
        EXPECT_EQ(this->label("/UI/CountLast").text, shownLast);
    }
}

TYPED_TEST(LadderController, SuccessShowsTheRewardAndEachDoublingPaysAgain) {
    using L = typename TestFixture::Traits;
    this->start(L::scene);
    TypeParam& ctrl = *this->controller();
    ctrl.success();
    EXPECT_EQ(this->label("/UI/Count").text, "100");
    L::doubling(ctrl);
    // The second doubling pays another 100 but leaves the label at twice the reward: 100 + 100 +
    // 100 in the balance, 200 on the label.
    L::doubling(ctrl);
    EXPECT_EQ(this->label("/UI/Count").text, "200");
    EXPECT_EQ(this->coins(), 300);
}

TYPED_TEST(LadderController, RewardsSaturateAtTheLargestBalance) {
    using L = typename TestFixture::Traits;
    const int top = std::numeric_limits<int>::max();
    this->prefs().setInt(L::levelKey, 6);
    // Leaves room for 10 coins while the level pays 700, so the very first payment hits the limit.
    // The doubling and the coin pick-up then pay into a full balance, which covers each way of
    // paying.
    this->prefs().setInt(keys::NumberOfCoins, top - 10);
    this->start(L::scene);
    this->controller()->GameSuccess();
    EXPECT_EQ(this->coins(), top);
    L::doubling(*this->controller());
    EXPECT_EQ(this->coins(), top);
    this->controller()->updateCounter();
    EXPECT_EQ(this->coins(), top);
}

TYPED_TEST(LadderController, CompletionFreezesTimeFromTheNextFrame) {
    using L = typename TestFixture::Traits;
    this->start(L::scene);
    this->controller()->GameSuccess();
    // GameSuccess sets only the paused state. The time scale follows in the controller's next
    // per-frame step, so the rest of the current frame still runs at normal speed.
    EXPECT_EQ(this->engine.clock().timeScale(), 1);
    this->engine.runFrame();
    EXPECT_EQ(this->engine.clock().timeScale(), 0);
}

TYPED_TEST(LadderController, CoinPickupShowsTheScoreAndSavesFiftyCoins) {
    using L = typename TestFixture::Traits;
    this->prefs().setInt(keys::NumberOfCoins, 20);
    this->start(L::scene);
    TypeParam& ctrl = *this->controller();
    // The caller raises the score and updateCounter shows it. The balance grows by a fixed fifty
    // per call: 20 + 50 + 50 = 120.
    ctrl.score += 50;
    ctrl.updateCounter();
    ctrl.score += 50;
    ctrl.updateCounter();
    EXPECT_EQ(this->label("/UI/Score").text, "100");
    EXPECT_EQ(this->coins(), 120);
}

TYPED_TEST(LadderController, NextButtonAdvancesFromTheCounterNotFromTheLevelPlayed) {
    using L = typename TestFixture::Traits;
    // The expected values follow three rules. A counter up to 5 moves on by one, and the level
    // takes the same number. From 6 on the level stays and the counter gets the configured value.
    // The furthest level only ever rises, and the "Proceed" line appears exactly when it does.
    struct Case {
        const char* name;
        int counter, level, value, furthest;
        int levelAfter, counterAfter, furthestAfter;
        const char* proceedLine;  // null when none is expected
    };
    // In the second case level 2 is being played with the counter at 4, so the button opens level
    // 5 and not level 3. In the fourth the counter starts over at 0 with the furthest level at 6:
    // level 1 is opened, the furthest level stays, and no "Proceed" line is written.
    const Case cases[] = {
        {"fresh install", 0, 0, 0, 0, 1, 1, 1, "Proceed to level : 1"},
        {"picked level 2 while the counter is 4", 4, 2, 0, 4, 5, 5, 5, "Proceed to level : 5"},
        {"counter at 6 writes value and keeps the level", 6, 6, 0, 6, 6, 0, 6, nullptr},
        {"then counter 0 goes to level 1", 0, 6, 0, 6, 1, 1, 6, nullptr},
        {"counter 5 opens the last level", 5, 5, 0, 3, 6, 6, 6, "Proceed to level : 6"},
        {"counter above 6 stores the configured value", 9, 2, 4, 6, 2, 4, 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->prefs().setInt(L::counterKey, c.counter);
        this->prefs().setInt(L::levelKey, c.level);
        this->prefs().setInt(L::furthestKey, c.furthest);
        this->start(L::scene);
        // To be used only until the next frame, which replaces the scene and this controller with
        // it.
        TypeParam* before = this->controller();
        // Makes a difference only with a counter of 6 or more; below that the button ignores it.
        before->value = c.value;
        this->lines.clear();
        before->Nextbtn();
        EXPECT_EQ(this->prefs().getInt(L::levelKey), c.levelAfter);
        EXPECT_EQ(this->prefs().getInt(L::counterKey), c.counterAfter);
        EXPECT_EQ(this->prefs().getInt(L::furthestKey), c.furthestAfter);
        EXPECT_EQ(this->prefs().getString(keys::Scene), L::scene);
        // The number logged is the new counter, not the level: with the counter at 6 and a value
        // of 0 the line ends in 0 although level 6 stays stored.
        EXPECT_TRUE(this->logged("Level is" + std::to_string(c.counterAfter)));
        EXPECT_EQ(this->loggedContaining("Proceed to level : "), c.proceedLine != nullptr);
        if (c.proceedLine) {
            EXPECT_TRUE(this->logged(c.proceedLine));
        }
        // The scene was loaded again and its controller plays the stored level.
        this->engine.runFrame();
        EXPECT_EQ(this->engine.activeSceneName(), L::scene);
        ASSERT_NE(this->controller(), nullptr);
        EXPECT_TRUE(this->at("/Levels/Level" + std::to_string(c.levelAfter)).activeSelf());
    }
}

TYPED_TEST(LadderController, NextButtonWithoutProgressComponentDoesNothing) {
    using L = typename TestFixture::Traits;
    this->shape().progress = false;
    this->prefs().setInt(L::levelKey, 2);
    this->start(L::scene);
    TypeParam* ctrl = this->controller();
    this->lines.clear();
    // Without the progress component the button has to give up before it writes anything. The
    // checks for missing keys below would also catch a write of a default value.
    ctrl->Nextbtn();
    this->engine.runFrame();
    // The same pointer after a frame means that the scene was not loaded again.
    EXPECT_EQ(this->controller(), ctrl);  // no reload
    EXPECT_EQ(this->prefs().getInt(L::levelKey), 2);
    EXPECT_FALSE(this->prefs().hasKey(L::counterKey));
    EXPECT_FALSE(this->prefs().hasKey(keys::Scene));
    // The lines were cleared just before the call, so the message about the missing component is
    // the only one.
    EXPECT_EQ(this->lines.size(), 1u);
    EXPECT_TRUE(this->loggedContaining("Nextbtn: no "));
}

TYPED_TEST(LadderController, PauseHoldsTimeAtZeroUntilResume) {
    using L = typename TestFixture::Traits;
    this->start(L::scene);
    TypeParam& ctrl = *this->controller();
    ctrl.PauseGame();
    EXPECT_TRUE(this->at("/UI/Pause").activeSelf());
    EXPECT_FALSE(this->controls().enabled());
    EXPECT_TRUE(ctrl.GamePaused);
    this->engine.runFrame();
    EXPECT_EQ(this->engine.clock().timeScale(), 0);
    double scaled = this->engine.clock().time();
    this->engine.runFrames(5);
    // An exact comparison is right here: at scale zero each frame adds nothing at all, so there is
    // no rounding to allow for.
    EXPECT_EQ(this->engine.clock().time(), scaled);
    ctrl.Resume();
    EXPECT_FALSE(this->at("/UI/Pause").activeSelf());
    EXPECT_TRUE(this->controls().enabled());
    this->engine.runFrame();
    EXPECT_EQ(this->engine.clock().timeScale(), 1);
}

TYPED_TEST(LadderController, NoPauseOpensOverAnEndPanelAndItsResumeSwitchesNothingOn) {
    using L = typename TestFixture::Traits;
    RecordingCaller* caller = this->addFacade();
    this->start(L::scene);
    TypeParam& ctrl = *this->controller();
    ctrl.GameSuccess();
    // Counted after the completion, which makes a request of its own, so that only one from the
    // pause could change the number.
    const std::size_t requests = caller->calls.size();
    ctrl.PauseGame();
    EXPECT_FALSE(this->at("/UI/Pause").activeSelf());
    EXPECT_EQ(caller->calls.size(), requests) << "no pause interstitial either";
    // A pause panel left open from before (a scene that shows both) goes, and nothing rides on.
    this->at("/UI/Pause").setActive(true);
    // Resume clears the pause panel but leaves the paused state alone while an end panel is up.
    // That state is what the per-frame step reads, so time stays at zero in the frame below.
    ctrl.Resume();
    EXPECT_FALSE(this->at("/UI/Pause").activeSelf());
    EXPECT_FALSE(this->controls().enabled());
    EXPECT_TRUE(ctrl.GamePaused);
    this->engine.runFrame();
    EXPECT_EQ(this->engine.clock().timeScale(), 0);
}

TYPED_TEST(LadderController, PerFrameStepOverrulesATimeScaleSetElsewhere) {
    using L = typename TestFixture::Traits;
    this->start(L::scene);
    this->engine.clock().setTimeScale(0);  // as the finish trigger does
    // The controller writes the time scale anew in each frame from its own paused state. As it is
    // not paused, the zero set from outside lasts only until this step.
    this->engine.runFrame();
    EXPECT_EQ(this->engine.clock().timeScale(), 1);
}

TYPED_TEST(LadderController, FirstControllerStaysAndLaterCopiesRemoveThemselves) {
    using L = typename TestFixture::Traits;
    this->shape().controllers = 2;
    // Loads without running a frame, so that the two controllers can be looked at before the
    // second has been removed.
    ASSERT_TRUE(this->engine.loadScene(L::scene));
    SceneObject* first = this->engine.findPath("/Controller");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(this->controller(), first->get<TypeParam>());
    this->engine.runFrame();
    EXPECT_EQ(this->engine.findPath("/Controller1"), nullptr);
    // The line comes from the start of a controller. Finding it once shows that the extra copy
    // went without starting a level of its own.
    EXPECT_EQ(this->countLines("working0"), 1);
    // A controller of a newly loaded scene takes over from the removed one.
    this->shape().controllers = 1;
    this->start(L::scene);
    ASSERT_NE(this->controller(), nullptr);
    // Compares the objects and not the pointers from before, since the first scene's controller is
    // gone by now.
    EXPECT_EQ(&this->controller()->object(), this->engine.findPath("/Controller"));
}

TYPED_TEST(LadderController, ControllerOfADestroyedObjectCountsAsNone) {
    using L = typename TestFixture::Traits;
    this->start(L::scene);
    TypeParam* old = this->controller();
    this->engine.destroy(old->object());  // marked, not yet removed
    SceneObject& o = this->engine.createObject("Newcomer");
    // The new controller has to take the place at once, although the old one still exists until
    // the end of the frame. If the marked one still counted, the newcomer would see itself as a
    // later copy and remove itself, which the last check rules out.
    TypeParam& fresh = o.add<TypeParam>();
    EXPECT_EQ(this->controller(), &fresh);
    EXPECT_FALSE(o.isDestroyed());
}

TYPED_TEST(LadderController, SkyIsDrawnFromTheConfiguredMaterials) {
    using L = typename TestFixture::Traits;
    this->shape().skies = {"Dawn", "Noon", "Dusk"};
    this->start(L::scene);
    std::string sky = this->engine.template state<Sky>().material().name;
    // The draw is random, so any of the three is right. The single material further down leaves
    // the draw no choice and can be checked exactly.
    EXPECT_TRUE(sky == "Dawn" || sky == "Noon" || sky == "Dusk") << sky;
    this->shape().skies = {"Night"};
    this->start(L::scene);
    EXPECT_EQ(this->engine.template state<Sky>().material().name, "Night");
}

TYPED_TEST(LadderController, EmptySkyArrayLeavesTheSkyAndSaysWhichArray) {
    using L = typename TestFixture::Traits;
    // A known material set beforehand makes "left as it is" something that can be checked.
    this->engine.template state<Sky>().setMaterial(MaterialRef{"Before"});
    this->shape().skies = {};
    this->start(L::scene);
    EXPECT_EQ(this->engine.template state<Sky>().material().name, "Before");
    // The two controllers call their sky arrays by different names, and the message has to give
    // the one that is configured in the scene.
    std::string array = std::is_same_v<TypeParam, gameplay> ? "gameplay.abcd" : "Chllange.ab";
    EXPECT_TRUE(this->logged(array + " has no sky materials; the sky stays as it is"));
    EXPECT_NE(this->controller(), nullptr);
}

TYPED_TEST(LadderController, UncoveredLevelIndexPlaysTheLastCoveredLevel) {
    using L = typename TestFixture::Traits;
    // A level can be played only if the level list and both marker lists have an entry for it. An
    // index outside any of them falls back to the last one that all three cover, which is the
    // smallest size minus one.
    struct Case {
        int levels, heroMarkers, finishMarkers, stored;
        std::optional<int> played;
        const char* line;  // what the one log line says after the controller's name
    };
    // With 7, 5 and 7 entries, index 6 falls back to 4, and only the list that is too short is
    // named. A negative index is outside all three and also goes to the last level, not to the
    // first. If one list is empty, no level is left to play.
    const Case cases[] = {
        {7, 7, 7, 9, 6,
         ": level index 9 is not covered by Levels (7 entries), heroposition (7 entries), "
         "finishposition (7 entries); playing level 6"},
        {7, 5, 7, 6, 4,
         ": level index 6 is not covered by heroposition (5 entries); playing level 4"},
        {7, 7, 7, -1, 6,
         ": level index -1 is not covered by Levels (7 entries), heroposition (7 entries), "
         "finishposition (7 entries); playing level 6"},
        {0, 7, 7, 0, std::nullopt,
         ": level index 0 is not covered by Levels (0 entries); no level can be played"},
        {7, 7, 7, 4, 4, nullptr},
    };
    std::string name = std::is_same_v<TypeParam, gameplay> ? "gameplay" : "Chllange";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        this->shape().levels = c.levels;
        this->shape().heroMarkers = c.heroMarkers;
        this->shape().finishMarkers = c.finishMarkers;
        this->prefs().setInt(L::levelKey, c.stored);
        this->lines.clear();
        this->start(L::scene);
        int coverageLines = 0;
        // Counts the lines instead of looking for one, so that a message repeated for each list or
        // frame would fail.
        for (const auto& l : this->lines)
            coverageLines += l.find("is not covered") != std::string::npos;
        EXPECT_EQ(coverageLines, c.line ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(this->logged(name + c.line));
        }
        // An empty optional equals no index, so a case without a played level would expect every
        // level to be off.
        for (int i = 0; i < c.levels; ++i)
            EXPECT_EQ(this->at("/Levels/Level" + std::to_string(i)).activeSelf(), c.played == i);
        if (c.played) {
            expectNear(this->at("/Riders/Rider1").transform().position(),
                       startMarkerPosition(*c.played));
            expectNear(this->at("/FinishLine").transform().position(),
                       finishMarkerPosition(*c.played));
        } else {
            // With no level to play there is no marker to go to, and the rider is expected where
            // it stood.
            expectNear(this->at("/Riders/Rider1").transform().position(), {-50, -50, -50});
        }
        // The rest of the level runs as usual: completion still looks at the stored index.
        this->controller()->GameSuccess();
        // Index -1 counts as an ordinary level here although level 6 was played, and so opens the
        // usual panel. Index 6 belongs to the last level's panel although level 4 was played, and
        // 9 opens none.
        EXPECT_EQ(this->at("/UI/Complete").activeSelf(), c.stored <= 5);
    }
}

TYPED_TEST(LadderController, RunsWithoutAFacadeOrAdCaller) {
    using L = typename TestFixture::Traits;
    // The first round has no facade at all, the second has one without an ad caller. Every ad
    // request has to pass quietly in both.
    for (bool facade : {false, true}) {
        SCOPED_TRACE(facade);
        if (facade) this->addFacade(false);
        this->start(L::scene);
        TypeParam& ctrl = *this->controller();
        ctrl.PauseGame();
        ctrl.Resume();
        ctrl.GameSuccess();
        // The stored balance carries over from the first round to the second, and each completion
        // of level 0 adds 100.
        EXPECT_EQ(this->coins(), facade ? 200 : 100);
    }
}

TYPED_TEST(LadderController, AsksForAnInterstitialAtStartPauseAndCompletionWithFlagFalse) {
    using L = typename TestFixture::Traits;
    RecordingCaller* caller = this->addFacade();
    this->start(L::scene);
    // Checking the count after each step shows which step made the request, and that none of them
    // makes two.
    EXPECT_EQ(caller->calls.size(), 1u);
    this->controller()->PauseGame();
    EXPECT_EQ(caller->calls.size(), 2u);
    this->controller()->GameSuccess();
    ASSERT_EQ(caller->calls.size(), 3u);
    // Only the flag is compared for both ladders. Which kind of ad is asked for is checked for the
    // level mode further down.
    for (auto& call : caller->calls) EXPECT_FALSE(call.second);
}

// ---- level mode only

class LevelMode : public SessionTest {
  protected:
    gameplay& ctrl() { return *gameplay::instance(engine).get(); }
};

TEST_F(LevelMode, AsksTheFacadeWithGameEndAtStartAndCompletionAndGamePauseOnPause) {
    RecordingCaller* caller = addFacade();
    start("LevelMode");
    ctrl().PauseGame();
    // Completes the level while the pause is still on: the request goes out nonetheless, as the
    // third entry below.
    ctrl().GameSuccess();
    const std::vector<std::pair<Adspref, bool>> expected{
        {Adspref::GameEnd, false}, {Adspref::GamePause, false}, {Adspref::GameEnd, false}};
    EXPECT_EQ(caller->calls, expected);
}

TEST_F(LevelMode, StartLogNamesTheNextLevelCounter) {
    prefs().setInt(keys::levels, 3);
    start("LevelMode");
    // The number is the stored counter. With nothing stored the same line reads "working0".
    EXPECT_TRUE(logged("working3"));
}

TEST_F(LevelMode, SceneButtonsLoadTheirScenes) {
    struct Case {
        // A pointer to a member function lets one loop press all three buttons. It is called on
        // the controller of the scene just started.
        void (gameplay::*button)();
        const char* scene;
    };
    const Case cases[] = {{&gameplay::replay, "LevelMode"},
                          {&gameplay::restart, "ChallangeMode"},
                          {&gameplay::MainMenu, "MainMenu Scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        start("LevelMode");
        // Set after the start and checked after the load, to show that neither the button nor the
        // newly started scene changes the challenge ladder's progress.
        prefs().setInt(keys::modelevels, 2);
        (ctrl().*c.button)();
        // The scene asked for by the button is loaded in this frame, so its name can be checked
        // only afterwards.
        engine.runFrame();
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        EXPECT_EQ(prefs().getInt(keys::modelevels), 2);
    }
}

TEST_F(LevelMode, ConfiguredFieldsAndButtonsAreRegisteredUnderTheirNames) {
    start("LevelMode");
    const TypeInfo* type = ctrl().type();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "gameplay");
    // The names and their order have to match the registration exactly, odd spellings included. A
    // field that is added, renamed or moved there needs the same change here.
    const char* fields[] = {"abcd",        "counter",        "count",       "counLast",
                            "scorecount",  "score",          "touchCanvas", "value",
                            "Levels",      "Panels",         "coin",        "coins",
                            "coin_level3", "coin_level4",    "coin_level5", "coin_level6",
                            "coin_level7", "hero",           "characters",  "heroposition",
                            "finish",      "finishposition", "cam1",        "pauseScreen",
                            "GamePaused",  "environment"};
    // Ends the test if the counts differ, before the loop could index past the shorter list.
    ASSERT_EQ(type->fields.size(), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(type->fields[i].name, fields[i]);
    // Unlike the fields, the operations are only checked for being there; further ones or another
    // order would pass.
    for (const char* op : {"coindouble", "Nextbtn", "replay", "restart", "MainMenu", "PauseGame",
                           "Resume", "GameSuccess", "updateCounter"})
        EXPECT_TRUE(ctrl().hasOperation(op)) << op;
}

}  // namespace
}  // namespace ts::test
