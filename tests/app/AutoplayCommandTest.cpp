/*
 * Runs the autoplay scenario command end to end: each test plays script text through a
 * ScenarioRunner and checks the exit code and the text written to out and err. The fixture
 * supplies a headless launcher with its own data directory and cleared preferences.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/AutoplayCommand.h"
#include "app/HeadlessLauncher.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/scene/Content.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The game's own content, started in level mode with a fresh save.
class AutoplayCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's saves.
        dir = fs::temp_directory_path() / ("trailspin-autoplay-cmd-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        HeadlessLauncher::Settings s;
        s.dataDir = dir;
        s.contentDir = Content::defaultDir();
        s.start = "LevelMode";
        s.logToStdout = false;
        launcher = std::make_unique<HeadlessLauncher>(s);
        launcher->deletePrefs();
        runner = std::make_unique<ScenarioRunner>(
            [this](const std::function<void(Engine&)>& prepare) {
                return launcher->launch(prepare);
            },
            out, err);
    }
    void TearDown() override {
        // The runner goes first, so that nothing it holds is still using the directory when it is
        // deleted.
        runner.reset();
        fs::remove_all(dir);
    }
    // The streams are not cleared between calls, so a second play in one test adds to the first
    // one's text.
    ExitCode play(const std::string& script) { return runner->run(ScenarioScript::parse(script)); }

    fs::path dir;
    std::ostringstream out, err;
    std::unique_ptr<HeadlessLauncher> launcher;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(AutoplayCommand, RidesTheRunningLevelAndSaysHowItEnded) {
    EXPECT_EQ(play("autoplay on\n"
                   "seconds 25\n"
                   "expect shown /UI/LevelComplete\n"
                   "expect Bicycle.crashes == 0\n"
                   "autoplay off\n"),
              ExitCode::Done)
        << out.str() << err.str();
    // rfind with position 0 matches just at the start, so the summary must be the first thing
    // printed.
    EXPECT_EQ(out.str().rfind("completed LevelMode:0: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("4 of 4 coins, 0 crashes"), std::string::npos) << out.str();
}

TEST_F(AutoplayCommand, OffBeforeTheEndPrintsWhereTheRideStands) {
    // An unfinished ride is summed up as "failed", yet the script still returns Done because its
    // steps worked. The last three seconds run with the bot already off.
    EXPECT_EQ(play("autoplay on\nseconds 3\nautoplay off\nseconds 3\n"), ExitCode::Done)
        << err.str();
    EXPECT_EQ(out.str().rfind("failed LevelMode:0: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("(the ride had not ended)"), std::string::npos);
    // Switching off with no ride under way is a failed step, reported on out.
    EXPECT_EQ(play("autoplay off\n"), ExitCode::Failed);
    EXPECT_NE(out.str().find("the riding bot is not riding"), std::string::npos) << out.str();
}

TEST_F(AutoplayCommand, TakesOnlyOnOrOff) {
    // A wrong argument gives Error rather than Failed, and its message goes to err.
    EXPECT_EQ(play("autoplay maybe\n"), ExitCode::Error);
    EXPECT_NE(err.str().find("autoplay takes on or off"), std::string::npos) << err.str();
    EXPECT_EQ(play("autoplay\n"), ExitCode::Error);
}

}  // namespace
}  // namespace ts
