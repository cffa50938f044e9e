// The command line's bot ride and replays, as `--autoplay`, `--replay`, `--export-replay` and
// `--replay-file` run them: the bot's line carries the ride time and the medal it won, and its
// best ride played back, from the records or from an exported file, ends at the finish in the
// recorded time.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/AutoplayRun.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "app/ReplayRun.h"
#include "engine/scene/Content.h"
#include "game/records/RideFile.h"
#include "tests/engine/prefs/StoreTestFiles.h"

namespace ts {
namespace {

constexpr long long kMostFrames = 60 * 60 * 5;

class CommandLineRide : public ::testing::TestWithParam<AutoplayTarget> {
  protected:
    HeadlessLauncher launcher() const {
        HeadlessLauncher::Settings s;
        s.dataDir = dir.path();
        s.contentDir = Content::defaultDir();
        s.start = GetParam().mode;
        s.logToStdout = false;
        return HeadlessLauncher(s);
    }
    TempDir dir;
};

TEST_P(CommandLineRide, TheBotsBestRidePlaysBackToTheFinishInItsRecordedTime) {
    const AutoplayTarget& target = GetParam();
    std::ostringstream out, err;
    HeadlessLauncher bot = launcher();
    ASSERT_EQ(runAutoplay(bot, target, kMostFrames, out, err), ExitCode::Done)
        << out.str() << err.str();
    // The medal times are set from this very ride, so the bot has to win one.
    std::smatch m;
    const std::string line = out.str();
    ASSERT_TRUE(std::regex_search(
        line, m,
        std::regex("^completed " + target.name() +
                   ": .*, ride time (\\d\\d:\\d\\d\\.\\d\\d), medal (gold|silver|bronze)\n$")))
        << line;
    const std::string rideTime = m[1];
    const std::string replayed =
        "replayed " + target.name() + ": " + rideTime + " (recorded " + rideTime + ")\n";

    std::ostringstream fromRecords;
    HeadlessLauncher replay = launcher();
    EXPECT_EQ(runReplay(replay, ReplaySource{target}, kMostFrames, fromRecords, err),
              ExitCode::Done)
        << err.str();
    EXPECT_EQ(fromRecords.str(), replayed);

    const fs::path file = dir.path() / "best.ride";
    std::ostringstream exported;
    HeadlessLauncher exporter = launcher();
    ASSERT_EQ(exportReplay(exporter, target, file, exported, err), ExitCode::Done) << err.str();
    std::optional<RideFile> ride;
    std::optional<AutoplayTarget> of;
    ASSERT_EQ(readReplayFile(file, ride, of, err), ExitCode::Done) << err.str();
    ASSERT_TRUE(of.has_value());
    EXPECT_EQ(of->name(), target.name());
    std::ostringstream fromFile;
    HeadlessLauncher fileReplay = launcher();
    EXPECT_EQ(runReplay(fileReplay, ReplaySource{*of, &*ride}, kMostFrames, fromFile, err),
              ExitCode::Done)
        << err.str();
    EXPECT_EQ(fromFile.str(), replayed);
}

TEST_P(CommandLineRide, AReplayOfALevelNeverRiddenIsRefused) {
    std::ostringstream out, err;
    HeadlessLauncher replay = launcher();
    EXPECT_EQ(runReplay(replay, ReplaySource{GetParam()}, kMostFrames, out, err), ExitCode::Error);
    EXPECT_NE(err.str().find("no recorded ride"), std::string::npos) << err.str();
}

std::vector<AutoplayTarget> everyShellLevelAndAMode() {
    std::vector<AutoplayTarget> all;
    for (int level = 0; level <= AutoplayTarget::kLastShellLevel; ++level)
        all.push_back({"ShellGameplay", level});
    all.push_back({"LevelMode", 1});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, CommandLineRide, ::testing::ValuesIn(everyShellLevelAndAMode()),
                         [](const auto& test) {
                             return test.param.mode + std::to_string(test.param.level);
                         });

}  // namespace
}  // namespace ts
