/*
 * Checks how a MODE:LEVEL text becomes an AutoplayTarget, how that target writes its level into a
 * PreferenceStore, and how CliOptions takes it from the command line. The first two tests use the
 * type alone, with an in-memory store; the third feeds whole argument vectors to
 * CliOptions::parse. Texts and arguments come from tables in which a row holds either the expected
 * result or the expected refusal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/AutoplayTarget.h"
#include "app/CliOptions.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {
namespace {

// Mode names match exactly, case included, and the highest level depends on the mode:
// ChallangeMode:6 and ShellGameplay:4 pass, LevelMode:7 and ShellGameplay:5 do not. The number
// must fill the rest of the text, so "2x" fails.
TEST(AutoplayTarget, ReadsModeAndLevelAndRefusesAnythingElse) {
    const struct {
        const char* text;
        bool ok;
        const char* mode;
        int level;
    } cases[] = {
        {"LevelMode:0", true, "LevelMode", 0},
        {"ChallangeMode:6", true, "ChallangeMode", 6},
        {"AdventureMode:3", true, "AdventureMode", 3},
        {"ShellGameplay:0", true, "ShellGameplay", 0},
        {"ShellGameplay:4", true, "ShellGameplay", 4},
        {"ShellGameplay:5", false, "", 0},
        {"ShellGameplay", false, "", 0},
        {"ShellMenu:1", false, "", 0},
        {"LevelMode:7", false, "", 0},
        {"LevelMode:-1", false, "", 0},
        {"LevelMode:", false, "", 0},
        {"LevelMode:2x", false, "", 0},
        {"LevelMode", false, "", 0},
        {"ChallengeMode:1", false, "", 0},
        {"levelmode:1", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string why;
        auto t = AutoplayTarget::parse(c.text, why);
        // Asserted, since an accepted row goes on to dereference t.
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        if (!c.ok) {
            // The reason mentions LEVEL even when the mode was what was wrong.
            EXPECT_NE(why.find("LEVEL"), std::string::npos) << c.text << ": " << why;
            continue;
        }
        EXPECT_EQ(t->mode, c.mode);
        EXPECT_EQ(t->level, c.level);
    }
}

// The four picks share one store and are read back only afterwards, so a pick that wrote another
// mode's key would show: AdventureMode's 5 must leave modelevels at 4 and chlevels at 2.
TEST(AutoplayTarget, PicksTheLevelWhereTheModeReadsIt) {
    auto prefs = PreferenceStore::inMemory();
    AutoplayTarget{"LevelMode", 4}.pickLevel(*prefs);
    AutoplayTarget{"ChallangeMode", 2}.pickLevel(*prefs);
    AutoplayTarget{"AdventureMode", 5}.pickLevel(*prefs);
    AutoplayTarget{"ShellGameplay", 3}.pickLevel(*prefs);
    EXPECT_EQ(prefs->getInt("modelevels", -1), 4);
    EXPECT_EQ(prefs->getInt("chlevels", -1), 2);
    EXPECT_EQ(prefs->getInt("SelectedLevel", -1), 3);
    EXPECT_EQ(AutoplayTarget({"ShellGameplay", 3}).name(), "ShellGameplay:3");
    EXPECT_EQ(AutoplayTarget({"LevelMode", 4}).name(), "LevelMode:4");
    EXPECT_EQ(AutoplayTarget({"AdventureMode", 5}).name(), "AdventureMode");
}

TEST(AutoplayTarget, TheCommandLineTakesItAloneAndNamesWhatIsWrong) {
    const struct {
        std::vector<const char*> args;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {{"--headless", "--autoplay", "LevelMode:3"}, nullptr},
        {{"--headless", "--autoplay=AdventureMode:0"}, nullptr},
        {{"--autoplay", "LevelMode:9"}, "--autoplay expects a LEVEL from 0 to 6"},
        {{"--headless", "--autoplay", "ShellGameplay:2"}, nullptr},
        {{"--autoplay", "ShellGameplay:5"}, "--autoplay expects a LEVEL from 0 to 4"},
        {{"--autoplay", "LevelMode:1", "--script", "x.scn"}, "cannot be used together"},
        {{"--autoplay", "LevelMode:1", "--start", "Splash"}, "drop --start"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"trailspin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        try {
            CliOptions o = CliOptions::parse(static_cast<int>(argv.size()), argv.data());
            EXPECT_EQ(c.error, nullptr) << "accepted " << c.args.back();
            EXPECT_TRUE(o.autoplay.has_value());
        } catch (const CliOptions::UsageError& e) {
            // Ends the test if a row meant to be accepted was refused; find() below must not get a
            // null pointer.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ts
