// The two progress components: advancing a level key, raising the furthest opened level only
// upwards, the bound of each mode, and the reset.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/CLProgress.h"
#include "game/save/CLProgresschallage.h"
#include "game/save/LevelProgress.h"
#include "game/save/PrefKeys.h"

namespace ts {
namespace {

// Each test gets its own engine with both progress components on one object, seeds preference
// keys, calls a component and reads the keys back. The log sink goes in before the components are
// added and copies every line into `lines`, so a test can also tell whether a call logged
// anything. Both component pointers refer to objects held by the engine and are valid only as long
// as it lives.
class LevelProgressTest : public ::testing::Test {
  protected:
    LevelProgressTest() {
        e.log().addSink([this](std::string_view l) { lines.emplace_back(l); });
        SceneObject& o = e.createObject("Progress");
        level = &o.add<CLProgress>();
        challenge = &o.add<CLProgresschallage>();
    }
    Engine e;
    std::vector<std::string> lines;
    CLProgress* level = nullptr;
    CLProgresschallage* challenge = nullptr;
};

TEST_F(LevelProgressTest, UpdateLevelAdvancesTheKeyAndRaisesTheFurthestLevel) {
    struct Case {
        const char* name;
        bool challengeMode;
        int current, furthest, keyBefore;
        int keyAfter, furthestAfter;
        const char* line;  // null for no log line
    };
    // A step writes current + 1: level mode at 6 with furthest 3 moves both keys to 7 and logs it.
    // One above the bound, at 7, the call changes nothing, so the key keeps its 2. The line
    // appears only when the furthest level rises: 4 + 1 = 5 against a furthest of 5 logs nothing.
    const Case cases[] = {
        {"level mode at its bound", false, 6, 3, 0, 7, 7, "Proceed to level : 7"},
        {"level mode above its bound", false, 7, 3, 2, 2, 3, nullptr},
        {"challenge at its bound", true, 8, 3, 0, 9, 9, "Proceed to level : 9"},
        {"challenge above its bound", true, 9, 3, 2, 2, 3, nullptr},
        {"below the furthest level", false, 2, 5, 0, 3, 5, nullptr},
        {"equal to the furthest level", true, 4, 5, 0, 5, 5, nullptr},
        {"fresh install", false, 0, 0, 0, 1, 1, "Proceed to level : 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both arms of the conditional one type; the two component classes have no
        // implicit conversion to each other.
        LevelProgress& p = c.challengeMode ? static_cast<LevelProgress&>(*challenge) : *level;
        const std::string key(c.challengeMode ? keys::chlevels : keys::modelevels);
        const auto furthest = c.challengeMode ? keys::SavedQuest : keys::SavedLevel;
        const auto other = c.challengeMode ? keys::SavedLevel : keys::SavedQuest;
        e.prefs().setInt(key, c.keyBefore);
        e.prefs().setInt(furthest, c.furthest);
        // 42 is no case's result, so a write to the other mode's furthest level would show.
        e.prefs().setInt(other, 42);
        // All cases share one fixture, so lines left by the previous case must go before the call.
        lines.clear();
        p.updateLevel(key, c.current);
        EXPECT_EQ(e.prefs().getInt(key), c.keyAfter);
        EXPECT_EQ(e.prefs().getInt(furthest), c.furthestAfter);
        EXPECT_EQ(e.prefs().getInt(other), 42);
        EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

TEST_F(LevelProgressTest, GetUpdatedLevelHasNoBoundAndLogsNothing) {
    struct Case {
        int current, furthest;
        int returned, furthestAfter;
    };
    // 40 lies beyond the bounds of both modes and still advances to 41. At the largest int the
    // result stays put, since adding one would overflow.
    const Case cases[] = {{40, 3, 41, 41},
                          {2, 10, 3, 10},
                          {std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(),
                           std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        e.prefs().setInt(keys::SavedLevel, c.furthest);
        EXPECT_EQ(level->getUpdatedLevel(std::string(keys::modelevels), c.current), c.returned);
        EXPECT_EQ(e.prefs().getInt(keys::modelevels), c.returned);
        EXPECT_EQ(e.prefs().getInt(keys::SavedLevel), c.furthestAfter);
    }
    // Checked once after the loop, as `lines` is never cleared here: a line from any case fails,
    // even from those that raise the furthest level.
    EXPECT_TRUE(lines.empty());
}

TEST_F(LevelProgressTest, ResetDataClearsOnlyTheFurthestLevel) {
    e.prefs().setInt(keys::SavedLevel, 5);
    e.prefs().setInt(keys::SavedQuest, 6);
    e.prefs().setInt(keys::modelevels, 4);
    e.prefs().setInt(keys::levels, 3);
    ASSERT_TRUE(level->invoke("ResetData"));  // bound to a button by name
    EXPECT_EQ(e.prefs().getInt(keys::SavedLevel), 0);
    EXPECT_EQ(e.prefs().getInt(keys::modelevels), 4);
    EXPECT_EQ(e.prefs().getInt(keys::levels), 3);
    EXPECT_EQ(e.prefs().getInt(keys::SavedQuest), 6);
    // Called after SavedQuest was seen still holding 6, so its drop to 0 comes from this call
    // alone.
    challenge->ResetData();
    EXPECT_EQ(e.prefs().getInt(keys::SavedQuest), 0);
}

TEST_F(LevelProgressTest, EachComponentIsRegisteredUnderItsName) {
    // Fatal checks, because the lines below dereference both type pointers.
    ASSERT_NE(level->type(), nullptr);
    ASSERT_NE(challenge->type(), nullptr);
    EXPECT_EQ(level->type()->name, "CLProgress");
    EXPECT_EQ(challenge->type()->name, "CLProgresschallage");
    EXPECT_TRUE(level->type()->fields.empty());
}

}  // namespace
}  // namespace ts
