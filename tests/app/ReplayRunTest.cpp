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
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Content.h"
#include "game/records/RideFile.h"
#include "game/records/RideRecorder.h"
#include "game/save/PrefKeys.h"
#include "tests/engine/prefs/StoreTestFiles.h"

namespace ts {
namespace {

// 18000 frames, which is five minutes of riding at 60 frames a second. The bot's rides and the
// replays get the same limit, so one that misses the finish cannot hold up the test for good.
constexpr long long kMostFrames = 60 * 60 * 5;

// The parameter is the level ridden. gtest builds a new fixture for each test, so the records of
// one test are not seen by another.
class CommandLineRide : public ::testing::TestWithParam<AutoplayTarget> {
  protected:
    // Launchers made in the same test share its data folder, which is how a replay finds the
    // record that the bot's launch stored there.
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
    // Kept in a named string because the match results hold iterators into it; they would dangle
    // if the text were a temporary.
    const std::string line = out.str();
    ASSERT_TRUE(std::regex_search(
        line, m,
        std::regex("^completed " + target.name() +
                   ": .*, ride time (\\d\\d:\\d\\d\\.\\d\\d), medal (gold|silver|bronze)\n$")))
        << line;
    const std::string rideTime = m[1];
    // The time appears twice: the one the replay reached at the finish and the one stored with the
    // ride. They must agree to the hundredth.
    const std::string replayed =
        "replayed " + target.name() + ": " + rideTime + " (recorded " + rideTime + ")\n";

    std::ostringstream fromRecords;
    HeadlessLauncher replay = launcher();
    // The source names no ride here, so the replay takes the best one from the records.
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
    // The source holds a pointer to the ride, so the optional must stay alive and unchanged until
    // the replay has returned.
    EXPECT_EQ(runReplay(fileReplay, ReplaySource{*of, &*ride}, kMostFrames, fromFile, err),
              ExitCode::Done)
        << err.str();
    EXPECT_EQ(fromFile.str(), replayed);
}

// No bot rode first, so the data folder holds no record. The refusal is an Error with its reason
// on the error stream.
TEST_P(CommandLineRide, AReplayOfALevelNeverRiddenIsRefused) {
    std::ostringstream out, err;
    HeadlessLauncher replay = launcher();
    EXPECT_EQ(runReplay(replay, ReplaySource{GetParam()}, kMostFrames, out, err), ExitCode::Error);
    EXPECT_NE(err.str().find("no recorded ride"), std::string::npos) << err.str();
}

// The stored choice of bicycle and rider, each key as it stands: its type and value, or absent.
using Choice = std::vector<std::string>;
// Reads the preferences in the launch callback and drops the engine that launch returns. The text
// tells types apart as well as values: int 1 gives 1, float 1 gives 1.000000, string 1 gives '1',
// and a key that was not stored gives absent. A replay that merely wrote a default would therefore
// show up as a change.
Choice choiceIn(HeadlessLauncher& launcher) {
    Choice choice;
    launcher.launch([&choice](Engine& e) {
        const PreferenceStore& p = e.prefs();
        for (std::string_view key :
             {keys::SelectedVehicle, keys::SelectedCharacters, keys::CharacterSelected,
              keys::Powerimage, keys::currentSelectedPlayer}) {
            const auto type = p.typeOf(key);
            choice.push_back(!type                                 ? "absent"
                             : *type == PreferenceStore::Type::Int ? std::to_string(p.getInt(key))
                             : *type == PreferenceStore::Type::Float
                                 ? std::to_string(p.getFloat(key))
                                 : "'" + p.getString(key) + "'");
        }
    });
    return choice;
}

// Stores the choice through a launch of its own; the runs that follow open the same data folder
// and find it there.
void choose(HeadlessLauncher& launcher, int bicycle, int rider) {
    launcher.launch([&](Engine& e) {
        e.prefs().setInt(keys::SelectedVehicle, bicycle);
        e.prefs().setInt(keys::SelectedCharacters, rider);
    });
}

// Adds nothing to its base, but a suite of its own can be given other levels, and the base's tests
// are not run again on them.
class ChosenBicycle : public CommandLineRide {};

// A best ridden on one bicycle plays back on that bicycle, with its handling, after the player
// has chosen another one, from the records and from a file alike; the choice stays as it was.
TEST_P(ChosenBicycle, ABestRidePlaysBackOnItsOwnBicycleAfterThePlayerChoseAnother) {
    const AutoplayTarget& target = GetParam();
    std::ostringstream out, err;
    HeadlessLauncher l = launcher();
    choose(l, 2, 3);
    ASSERT_EQ(runAutoplay(l, target, kMostFrames, out, err), ExitCode::Done)
        << out.str() << err.str();
    const fs::path file = dir.path() / "best.ride";
    ASSERT_EQ(exportReplay(l, target, file, out, err), ExitCode::Done) << err.str();
    std::optional<RideFile> ride;
    std::optional<AutoplayTarget> of;
    ASSERT_EQ(readReplayFile(file, ride, of, err), ExitCode::Done) << err.str();
    EXPECT_EQ(ride->bicycleLook, 2);
    EXPECT_EQ(ride->riderLook, 3);
    const std::string recorded = RideRecorder::timeText(ride->countedSteps());

    // Both values differ from the recorded 2 and 3, so a replay that used the current choice would
    // ride another bicycle. The snapshot is taken after this write, to be compared with what each
    // replay leaves behind.
    choose(l, 1, 0);
    const Choice chosen = choiceIn(l);
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "--replay-file" : "--replay");
        std::ostringstream replayed;
        // A null ride sends the replay to the records; otherwise it plays the ride read from the
        // file.
        EXPECT_EQ(runReplay(l, ReplaySource{target, fromFile ? &*ride : nullptr}, kMostFrames,
                            replayed, err),
                  ExitCode::Done)
            << replayed.str() << err.str();
        EXPECT_EQ(replayed.str(),
                  "replayed " + target.name() + ": " + recorded + " (recorded " + recorded + ")\n");
        EXPECT_EQ(choiceIn(l), chosen) << "the replay changed the player's choice";
    }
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
                             // gtest needs unique test names without spaces or punctuation; mode
                             // and level together give names such as ShellGameplay0.
                             return test.param.mode + std::to_string(test.param.level);
                         });

// The mode alone names the test, which works as long as a mode is listed once. A second level of
// the same mode would give a duplicate name, which gtest refuses.
INSTANTIATE_TEST_SUITE_P(Modes, ChosenBicycle,
                         ::testing::Values(AutoplayTarget{"LevelMode", 1},
                                           AutoplayTarget{"ChallangeMode", 1},
                                           AutoplayTarget{"AdventureMode", 0}),
                         [](const auto& test) { return test.param.mode; });

}  // namespace
}  // namespace ts
