// What sets the challenge controller apart from its level-mode twin (the shared rules are covered
// for both ladders in gameplayTest): its own keys only, ad requests through the ad caller, and
// the swapped scene buttons.
#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "game/session/Chllange.h"
#include "tests/game/session/SessionFixture.h"

namespace ts::test {
namespace {

// Drives the live challenge controller through its buttons and then reads preferences, the log,
// recorded ad requests or the active scene. The controller is looked up again on every `ctrl()`
// call, because loading a scene replaces it. The result is dereferenced unchecked, so a test must
// start the challenge scene first.
class ChallengeMode : public SessionTest {
  protected:
    Chllange& ctrl() { return *Chllange::instance(engine).get(); }
};

TEST_F(ChallengeMode, NeverTouchesTheLevelModeKeys) {
    addFacade();
    start("ChallangeMode");
    ctrl().score += 50;
    ctrl().updateCounter();
    ctrl().PauseGame();
    ctrl().Resume();
    ctrl().GameSuccess();
    ctrl().coin_double();
    ctrl().Nextbtn();
    // The frame lets a requested scene load happen, so the next press reaches the controller that
    // is live afterwards.
    engine.runFrame();
    ctrl().Nextbtn();
    engine.runFrame();
    // `hasKey` is stricter than reading a value: even a stored 0, which reads like a missing key,
    // would fail.
    for (auto key : {keys::modelevels, keys::levels, keys::SavedLevel})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
    EXPECT_EQ(prefs().getInt(keys::chlevels), 2);
    EXPECT_EQ(prefs().getInt(keys::chlLevels), 2);
    EXPECT_EQ(prefs().getInt(keys::SavedQuest), 2);
    EXPECT_EQ(coins(), 50 + 100 + 100);
}

TEST_F(ChallengeMode, StartLogNamesTheLevelPlayed) {
    // The two keys differ so that the 4 in the log line can only come from `chlevels`, not from
    // the counter key.
    prefs().setInt(keys::chlevels, 4);
    prefs().setInt(keys::chlLevels, 1);
    start("ChallangeMode");
    EXPECT_TRUE(logged("working4"));
}

TEST_F(ChallengeMode, AsksTheAdCallerDirectlyAndSkipsWithoutOne) {
    RecordingCaller* caller = addFacade();
    start("ChallangeMode");
    ctrl().PauseGame();
    ctrl().GameSuccess();
    // Pausing and succeeding make three requests between them.
    ASSERT_EQ(caller->calls.size(), 3u);
    for (auto& call : caller->calls) EXPECT_FALSE(call.second);
    // A facade whose caller is gone: the requests are skipped.
    engine.destroy(*caller);
    engine.runFrame();
    // No recorder is left to count requests, so what counts is that both calls return and the ride
    // still ends up paused.
    ctrl().PauseGame();
    ctrl().GameSuccess();
    EXPECT_TRUE(ctrl().GamePaused);
}

TEST_F(ChallengeMode, SceneButtonsLoadTheirScenes) {
    struct Case {
        void (Chllange::*button)();
        const char* scene;
    };
    // `replay` leaves for level mode, while `restart` is the button that loads the challenge scene
    // again.
    const Case cases[] = {{&Chllange::replay, "LevelMode"},
                          {&Chllange::restart, "ChallangeMode"},
                          {&Chllange::MainMenu, "MainMenu Scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Every case starts the scene anew, since the previous button may have left it and
        // `ctrl()` needs a live controller.
        start("ChallangeMode");
        // Set after the start and expected unchanged, which shows that none of these buttons moves
        // the level.
        prefs().setInt(keys::chlevels, 3);
        (ctrl().*c.button)();
        engine.runFrame();
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        EXPECT_EQ(prefs().getInt(keys::chlevels), 3);
    }
}

TEST_F(ChallengeMode, ConfiguredFieldsAreRegisteredInDeclarationOrder) {
    start("ChallangeMode");
    const char* fields[] = {
        "ab",          "counter",     "count",        "countlast",   "scorecount",
        "score",       "touchCanvas", "Levels",       "Panels",      "coin",
        "coins",       "coin_level3", "coin_level4",  "coin_level5", "coin_level6",
        "coin_level7", "hero",        "heroposition", "finish",      "finishposition",
        "cam1",        "pauseScreen", "GamePaused",   "value",       "Environment"};
    const auto& registered = ctrl().type()->fields;
    // The size must match before the loop indexes `registered`; names are then compared position
    // by position, so moving a field fails too.
    ASSERT_EQ(registered.size(), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(registered[i].name, fields[i]);
    for (const char* op : {"coin_double", "Nextbtn", "replay", "restart", "MainMenu", "PauseGame",
                           "Resume", "GameSuccess", "updateCounter"})
        EXPECT_TRUE(ctrl().hasOperation(op)) << op;
}

}  // namespace
}  // namespace ts::test
