// The mode table: the stored names, keys and panel meanings it holds for each mode, and the
// queries the tools and the ride's services ask of the running ride through it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "game/session/RidingMode.h"
#include "tests/game/session/SessionFixture.h"

namespace ts::test {
namespace {

using session::ModeId;
using session::PanelRole;

// Written out here rather than read from the table: scenes, saves and the command line depend on
// these exact words, so a changed entry must fail.
struct Expected {
    ModeId id;
    std::string_view name;
    std::string_view levelKey, counterKey, furthestKey;
    std::size_t complete, failed, lastComplete;
};
constexpr Expected kExpected[] = {
    {ModeId::Level, "LevelMode", "modelevels", "levels", "SavedLevel", 0, 1, 2},
    {ModeId::Challenge, "ChallangeMode", "chlevels", "chlLevels", "SavedQuest", 0, 1, 2},
    {ModeId::Adventure, "AdventureMode", "", "", "", 1, 0, session::kNoPanel},
};

TEST(RidingModeTable, HoldsEachModesStoredNamesKeysAndPanelMeanings) {
    std::size_t seen = 0;
    session::forEachMode([&](const auto& m) {
        ASSERT_LT(seen, std::size(kExpected));
        const Expected& x = kExpected[seen++];
        SCOPED_TRACE(std::string(x.name));
        EXPECT_EQ(m.id, x.id);
        EXPECT_EQ(m.scene, x.name);
        EXPECT_EQ(session::modeName(x.id), x.name);
        EXPECT_EQ(session::modeNamed(x.name), x.id);
        EXPECT_EQ(m.panel(PanelRole::Complete), x.complete);
        EXPECT_EQ(m.panel(PanelRole::Failed), x.failed);
        EXPECT_EQ(m.panel(PanelRole::LastComplete), x.lastComplete);
        ASSERT_EQ(m.ladder.has_value(), !x.levelKey.empty());
        if (!m.ladder) {
            EXPECT_EQ(session::levelKey(x.id), std::nullopt);
            return;
        }
        EXPECT_EQ(session::levelKey(x.id), x.levelKey);
        EXPECT_EQ(m.ladder->levelKey, x.levelKey);
        EXPECT_EQ(m.ladder->counterKey, x.counterKey);
        EXPECT_EQ(m.ladder->furthestKey, x.furthestKey);
        EXPECT_EQ(m.ladder->lastLevel, 6);
        EXPECT_EQ(m.ladder->lastPlainLevel, 5);
        EXPECT_EQ(m.ladder->counterLimit, 6);
    });
    EXPECT_EQ(seen, std::size(kExpected));
    EXPECT_EQ(session::modeNamed("levelmode"), std::nullopt);
    EXPECT_EQ(session::modeNamed("MainMenu Scene"), std::nullopt);
}

class RunningRide : public SessionTest {};

TEST_F(RunningRide, OutsideTheModeScenesThereIsNoRide) {
    start("MainMenu Scene");
    EXPECT_EQ(session::runningMode(engine), std::nullopt);
    EXPECT_EQ(session::runningController(engine), nullptr);
    EXPECT_EQ(session::playedLevel(engine), std::nullopt);
    EXPECT_FALSE(session::endPanelShowing(engine));
    EXPECT_FALSE(session::playAgain(engine));
    EXPECT_FALSE(session::beginRide(engine));
    EXPECT_EQ(engine.activeSceneName(), "MainMenu Scene");
}

// Each mode's own end panels count as the end of the ride, the pause panel does not, and playing
// again goes through the controller's own button: in challenge mode that is `restart`, since its
// `replay` loads level mode.
TEST_F(RunningRide, EndPanelsAndPlayingAgainFollowTheRunningMode) {
    const struct {
        ModeId id;
        std::string_view scene;
        std::vector<std::string_view> endPanels;
        std::optional<int> level;
    } cases[] = {
        {ModeId::Level, "LevelMode", {"/UI/Complete", "/UI/Failed", "/UI/LastComplete"}, 3},
        {ModeId::Challenge, "ChallangeMode", {"/UI/Complete", "/UI/Failed", "/UI/LastComplete"}, 4},
        {ModeId::Adventure, "AdventureMode", {"/UI/Succeeded", "/UI/Failed"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene));
        prefs().setInt(keys::modelevels, 3);
        prefs().setInt(keys::chlevels, 4);
        start(c.scene);
        EXPECT_EQ(session::runningMode(engine), c.id);
        ASSERT_NE(session::runningController(engine), nullptr);
        EXPECT_EQ(session::playedLevel(engine), c.level);
        EXPECT_FALSE(session::endPanelShowing(engine));
        at("/UI/Pause").setActive(true);
        EXPECT_FALSE(session::endPanelShowing(engine));
        at("/UI/Pause").setActive(false);
        for (std::string_view path : c.endPanels) {
            SCOPED_TRACE(std::string(path));
            at(path).setActive(true);
            EXPECT_TRUE(session::endPanelShowing(engine));
            at(path).setActive(false);
            EXPECT_FALSE(session::endPanelShowing(engine));
        }
        at("/UI/Failed").setActive(true);
        ASSERT_TRUE(session::playAgain(engine));
        engine.runFrame();
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        EXPECT_FALSE(at("/UI/Failed").activeSelf());  // a fresh copy of the scene
        EXPECT_EQ(session::playedLevel(engine), c.level);
    }
}

TEST_F(RunningRide, BeginningTheRidePressesOnlyTheAdventureOkButton) {
    start("LevelMode");
    EXPECT_FALSE(session::beginRide(engine));
    start("AdventureMode");
    adventure& a = *adventure::instance(engine).get();
    ASSERT_TRUE(a.GamePaused);
    EXPECT_TRUE(session::beginRide(engine));
    EXPECT_FALSE(a.GamePaused);
    EXPECT_FALSE(at("/UI/Instructions").activeSelf());
    EXPECT_TRUE(controls().enabled());
}

}  // namespace
}  // namespace ts::test
