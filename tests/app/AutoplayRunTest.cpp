// The riding bot on the game's own levels: every level of the three modes is ridden to its
// completion panel before the countdown ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/AutoplayRide.h"
#include "app/AutoplayRun.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/kit/RidingBot.h"
#include "engine/scene/Content.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

class BotRide : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trailspin-autoplay-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    HeadlessLauncher launcher(const std::string& mode) {
        HeadlessLauncher::Settings s;
        s.dataDir = dir;
        s.contentDir = Content::defaultDir();
        s.start = mode;
        s.logToStdout = false;
        HeadlessLauncher l(s);
        l.deletePrefs();
        return l;
    }
    fs::path dir;
};

// "completed LevelMode:3: 24.0 s left, 6 of 6 coins, 0 crashes" -> 24.0
float secondsLeft(const std::string& line) {
    const auto colon = line.find(": ");
    return colon == std::string::npos ? -1.f : std::stof(line.substr(colon + 2));
}

class EveryLevel : public BotRide, public ::testing::WithParamInterface<AutoplayTarget> {};

TEST_P(EveryLevel, IsCompletedBeforeTheCountdownEnds) {
    const AutoplayTarget& target = GetParam();
    HeadlessLauncher l = launcher(target.mode);
    std::ostringstream out, err;
    const int code = runAutoplay(l, target, 60 * 60 * 5, out, err);
    const std::string line = out.str();
    EXPECT_EQ(code, 0) << line << err.str();
    EXPECT_EQ(line.rfind("completed " + target.name() + ": ", 0), 0u) << line;
    // A second of margin at least: the countdown fails the ride below one second.
    EXPECT_GT(secondsLeft(line), 2.f) << line;
    EXPECT_NE(line.find(" 0 crashes"), std::string::npos) << line;
}

std::vector<AutoplayTarget> allLevels() {
    std::vector<AutoplayTarget> all;
    for (const char* mode : {"LevelMode", "ChallangeMode"})
        for (int level = 0; level <= 6; ++level) all.push_back({mode, level});
    all.push_back({"AdventureMode", 0});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Autoplay, EveryLevel, ::testing::ValuesIn(allLevels()),
                         [](const auto& info) {
                             return info.param.mode + std::to_string(info.param.level);
                         });

TEST_F(BotRide, ARiderWhoDoesNotPedalRunsOutOfTime) {
    HeadlessLauncher l = launcher("LevelMode");
    auto engine = l.launch([](Engine& e) {
        AutoplayTarget{"LevelMode", 1}.pickLevel(e.prefs());
        AutoplayRide::start(e).object().get<RidingBot>()->pedal = 0;
    });
    AutoplayRide* ride = AutoplayRide::find(*engine);
    ASSERT_NE(ride, nullptr);
    int ended = 0;
    ride->onEnd = [&ended](AutoplayRide&) { ++ended; };
    for (int i = 0; i < 60 * 60 && ride->outcome() == AutoplayRide::Outcome::Riding; ++i)
        engine->runFrame();
    EXPECT_EQ(ride->outcome(), AutoplayRide::Outcome::Failed);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ride->summary(), "failed LevelMode:1: 1.0 s left, 0 of 4 coins, 0 crashes");
    engine->runFrames(10);
    EXPECT_EQ(ended, 1) << "told once";
}

TEST_F(BotRide, ARideThatHasNotEndedInTheFramesGivenFails) {
    HeadlessLauncher l = launcher("ChallangeMode");
    std::ostringstream out, err;
    EXPECT_EQ(runAutoplay(l, {"ChallangeMode", 0}, 120, out, err), 1);
    EXPECT_EQ(out.str().rfind("failed ChallangeMode:0: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("(the ride had not ended)"), std::string::npos) << out.str();
}

TEST_F(BotRide, AGameThatCannotStartIsReportedAsSuch) {
    HeadlessLauncher::Settings s;
    s.dataDir = dir;
    s.contentDir = dir / "no-such-content";
    s.start = "LevelMode";
    s.logToStdout = false;
    HeadlessLauncher l(s);
    std::ostringstream out, err;
    EXPECT_EQ(runAutoplay(l, {"LevelMode", 0}, 100, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("trailspin: "), std::string::npos);
}

}  // namespace
}  // namespace ts
