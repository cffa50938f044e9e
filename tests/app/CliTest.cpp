/*
 * Runs the real trailspin binary as a child process and judges it from outside: by exit code, by
 * what it prints on each stream and by the files it leaves. The fixture gives each test a folder
 * of its own, where scripts are written and a data subfolder persists from one run to the next, so
 * a later run can check what an earlier one stored. Across the tests 0 stands for success, 1 for a
 * run that started but failed, and 2 for a run refused for its arguments, script, content or data
 * folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/BinaryRun.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The small content folder most runs are pointed at; its catalogue holds the scenes Start (0,
// alias Begin), Menu (1) and Broken (2), the last of which cannot be loaded.
const fs::path kFixture = fs::path(TRAILSPIN_FIXTURE_DIR) / "runner";

using testing_support::Outcome;

using testing_support::readWholeFile;

// The helpers build on each other: script() writes a file into the test's folder, headless() puts
// the common arguments before the given ones, and trailspin() runs the result.
class CliTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests apart when several test processes run at
        // once.
        dir = fs::temp_directory_path() /
              ("trailspin-cli-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run never reaches TearDown, and process ids are reused, so an old folder of the
        // same name may still be there.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the real binary with an argument vector (no shell), its output captured in files.
    Outcome trailspin(std::vector<std::string> args, const std::string& input = "",
                      const std::map<std::string, std::string>& env = {}) {
        // The stream files lie in dir itself, beside the data folder, so they never show up in a
        // listing of the data folder. Each run overwrites them, but an Outcome holds their text as
        // strings and stays valid.
        return testing_support::runTrailspin(dir, std::move(args), input, env);
    }

    // A second script under the same name replaces the first, so a test that needs two at once
    // names them apart. A name with a folder in it needs that folder to exist already.
    fs::path script(const std::string& text, const std::string& name = "test.scn") {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // The usual headless arguments on the fixture content and this test's data folder.
    std::vector<std::string> headless(std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--headless", "--content", kFixture.string(), "--data-dir",
                                      (dir / "data").string()};
        // The caller's arguments come last, which lets a test give --data-dir a second time and
        // have its own value count.
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    fs::path dir;
};

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

/// Every file under `dir` with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    // Paths are kept relative to dir, and folders get an entry too, so comparing two of these maps
    // shows a file or folder added, removed or changed, even an empty folder.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[fs::relative(entry.path(), dir).string()] =
            entry.is_directory() ? "<folder>" : readWholeFile(entry.path());
    return files;
}

// Goes once through the whole path: a click, simulated time for it to take effect, a scene change,
// and a look at an object of the new scene. The error stream must stay empty as well.
TEST_F(CliTest, APassingScriptExitsWithZero) {
    const fs::path s = script(
        "expect scene == \"Start\"\n"
        "click /Canvas/Go\n"
        "seconds 0.25\n"
        "expect Toggle.isOn == true\n"
        "load Menu\n"
        "expect /Canvas/Title == \"Menu\"\n");
    Outcome r = trailspin(headless({"--script", s.string()}));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_FALSE(contains(r.out, "FAILED"));
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, AFailedExpectationExitsWithOneAndSaysWhatWasFound) {
    const fs::path s = script(
        "# first lines are fine\n"
        "expect scene == \"Start\"\n"
        "expect Toggle.isOn == true   # nobody clicked\n"
        "pref set int Reached 1\n");
    Outcome r = trailspin(headless({"--script", s.string()}));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(contains(r.out,
                         "FAILED line 3: expect Toggle.isOn == true: expected Toggle.isOn == "
                         "true, found false\n"))
        << r.out;
    // The run stopped there: the preference after the failure was never written.
    r = trailspin(
        headless({"--script", script("expect pref Reached == 0\n", "check.scn").string()}));
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    const std::string s = script("frames 1\n").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Covers both spellings, "--name value" and "--name=value", and the edges of ranges: 54001 is
    // one past the highest --load-frames, and -1 is taken as a bad value, not as another option.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--dt", "0"}, "--dt expects seconds per frame"},
        {{"--dt", "fast"}, "--dt expects seconds per frame"},
        {{"--dt"}, "--dt expects a value (S)"},
        {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295"},
        {{"--frames=ten"}, "--frames expects a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script", s, "--frames", "3"}, "--frames bounds a run without a script"},
        {{"--start="}, "--start expects a value"},
        {{"--load-frames", "-1"}, "--load-frames expects a whole number from 0 to 54000"},
        {{"--load-frames=60s"}, "--load-frames expects a whole number from 0 to 54000"},
        {{"--load-frames", "54001"}, "--load-frames expects a whole number from 0 to 54000"},
    };
    for (const auto& c : cases) {
        Outcome r = trailspin(c.args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_TRUE(contains(r.err, c.says)) << r.err;
        // Whatever the mistake, the message also points to the help.
        EXPECT_TRUE(contains(r.err, "see trailspin --help")) << r.err;
    }
}

TEST_F(CliTest, AFolderNameTheSystemRefusesExitsWithTwoAndSaysWhy) {
    // 300 characters exceed the 255 bytes that common Linux file systems allow for one name, so
    // the system call itself fails and its reason has to reach the user.
    const std::string tooLong = (dir / std::string(300, 'a')).string();
    for (const auto& args : {std::vector<std::string>{"--export-analytics", "--data-dir", tooLong},
                             headless({"--frames", "1", "--data-dir", tooLong})}) {
        Outcome r = trailspin(args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_TRUE(contains(r.err, "trailspin: ")) << r.err;
        EXPECT_TRUE(contains(r.err, "too long")) << r.err;
    }
}

// Each script but the missing one starts with a valid pref line before the bad one. If commands
// ran as they were read, that first line would already have stored Coins.
TEST_F(CliTest, ScriptErrorsExitWithTwoBeforeAnythingRuns) {
    Outcome r =
        trailspin(headless({"--script", script("pref set int Coins 1\nprint \"open\n").string()}));
    EXPECT_EQ(r.code, 2);
    // Columns count from 1: "print" fills 1 to 5, the space is 6, and the quote opens at 7.
    EXPECT_TRUE(contains(
        r.err, "test.scn: line 2: the quoted word starting at column 7 has no closing quote"))
        << r.err;
    r = trailspin(headless({"--script", script("pref set int Coins 1\nfly away\n").string()}));
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "ERROR line 2: fly away: unknown command \"fly\"")) << r.err;
    r = trailspin(headless({"--script", (dir / "missing.scn").string()}));
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "missing.scn: cannot be read")) << r.err;
    // One check serves all three runs, since they share the data folder and none may have created
    // the preference file.
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite")) << "nothing may run before the check";
}

// The first two rows repeat one command because its output has to name both the scene and the
// component that stopped it. An unknown name lists the scenes there are; a number is looked up as
// a build index.
TEST_F(CliTest, LoadErrorsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string broken = script("load Broken\n").string();
    const Case cases[] = {
        {headless({"--start", "Broken", "--frames", "1"}), "scene \"Broken\" could not be loaded"},
        {headless({"--start", "Broken", "--frames", "1"}), "NoSuchComponent"},
        {headless({"--start", "Nowhere", "--frames", "1"}),
         "no scene named \"Nowhere\" in the catalogue (scenes: Start (0, alias Begin), Menu (1), "
         "Broken (2))"},
        {headless({"--start", "7", "--frames", "1"}), "no scene with build index \"7\""},
        {{"--headless", "--content", (dir / "nowhere").string(), "--data-dir",
          (dir / "data").string(), "--frames", "1"},
         "nowhere/assets.json: cannot be read"},
        {headless({"--script", broken}),
         "ERROR line 1: load Broken: scene \"Broken\" could not be loaded"},
    };
    for (const auto& c : cases) {
        Outcome r = trailspin(c.args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_TRUE(contains(r.err, c.says)) << r.err;
    }
    // The engine's own log line about it goes to standard output with every other log line.
    Outcome r = trailspin(headless({"--script", broken}));
    // The script's ERROR line was checked on standard error above; this is the same failure seen
    // on the other stream.
    EXPECT_TRUE(contains(r.out, "Scene 'Broken' couldn't be loaded")) << r.out;
}

TEST_F(CliTest, AnUnusablePreferenceFileExitsWithTwoAndStaysUntouched) {
    fs::create_directories(dir / "data");
    const std::string garbage = "this is not a database, but someone's precious file\n";
    // Plain text under the database's name: the run must give up instead of replacing the file
    // with a fresh one.
    std::ofstream(dir / "data" / "prefs.sqlite", std::ios::binary) << garbage;
    Outcome r = trailspin(headless({"--frames", "1"}));
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "prefs.sqlite")) << r.err;
    // Compares the bytes, since a file that was emptied or recreated would still exist.
    EXPECT_EQ(readWholeFile(dir / "data" / "prefs.sqlite"), garbage);
}

// Three runs on one folder: the first stores Coins, the second shows that it lasts between
// processes, the third shows that --fresh drops it. The third exits with 1, not 2, because the
// script is valid and only its expectation fails.
TEST_F(CliTest, FreshStartsLikeANewInstall) {
    ASSERT_EQ(trailspin(headless({"--script", script("pref set int Coins 5\n").string()})).code, 0);
    const std::string check = script("expect pref Coins == 5\n", "kept.scn").string();
    EXPECT_EQ(trailspin(headless({"--script", check})).code, 0);
    Outcome r = trailspin(headless({"--fresh", "--script", check}));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(contains(r.out, "found 0 (not set: the default)")) << r.out;
}

TEST_F(CliTest, TheDataFolderDefaultsToTheUsersDataHome) {
    Outcome r = trailspin({"--headless", "--content", kFixture.string(), "--frames", "2"}, "",
                          {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "xdg" / "trailspin" / "prefs.sqlite"));
    // An empty XDG_DATA_HOME counts as not set, so the folder falls back to .local/share under
    // HOME. Both variables are replaced for the child only, which keeps the run out of the real
    // home folder.
    r = trailspin({"--headless", "--content", kFixture.string(), "--frames", "2"}, "",
                  {{"XDG_DATA_HOME", ""}, {"HOME", (dir / "home").string()}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "home" / ".local" / "share" / "trailspin" / "prefs.sqlite"));
}

TEST_F(CliTest, ScriptsComeFromStandardInputAndContentFromTheScript) {
    Outcome r = trailspin(headless({"--script", "-"}),
                          "expect scene == \"Start\"\nexpect scene != \"Menu\"\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // `content DIR` opens a script and is read relative to the script's folder.
    fs::create_directories(dir / "scripts");
    // The content line holds the path from the scripts folder to the fixture, so it leads there
    // only if it is resolved against the script's own folder and not the working directory. The
    // --content given below names a folder that does not exist, so the run also shows that the
    // script's line wins.
    const fs::path s = script("content " + fs::relative(kFixture, dir / "scripts").string() +
                                  "\nexpect /Canvas/Title == \"Runner fixture\"\n",
                              "scripts/own.scn");
    r = trailspin({"--headless", "--content", (dir / "nowhere").string(), "--data-dir",
                   (dir / "data").string(), "--script", s.string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(CliTest, WithoutADisplayItSaysOnceThatItRunsHeadless) {
    // With the x11 driver forced and no display named, SDL cannot open a window, even on a machine
    // that has a desktop.
    Outcome r = trailspin(
        {"--content", kFixture.string(), "--data-dir", (dir / "data").string(), "--frames", "3"},
        "", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with("trailspin: ")) << r.err;
    EXPECT_TRUE(r.err.ends_with("; running headless\n")) << r.err;
    // First and last occurrence are at the same place, so the notice appears exactly once.
    EXPECT_EQ(r.err.find("running headless"), r.err.rfind("running headless")) << r.err;
}

TEST_F(CliTest, HelpAndVersion) {
    Outcome r = trailspin({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* part :
         {"--headless", "--script FILE|-", "--data-dir DIR", "--fresh", "--start SCENE", "--seed N",
          "--dt S", "--content DIR", "--frames N", "Exit codes", "TYPE#k", "expect log \"LINE\"",
          "touch TARGET by TAG|TARGET", "content DIR", "relaunch"})
        EXPECT_TRUE(contains(r.out, part)) << part;
    r = trailspin({"--version"});
    EXPECT_EQ(r.code, 0);
    // The whole output is compared, so nothing else may be printed beside the version.
    EXPECT_EQ(r.out, std::string("trailspin ") + TRAILSPIN_VERSION + "\n");
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

TEST_F(CliTest, ASecondGameOnAFolderInUseExitsWithTwoAndTouchesNothing) {
    const fs::path data = dir / "data";
    PreferenceStore::openFile(data / "prefs.sqlite")->setInt("NumberOfCoins", 100000);
    // Has to run before the lock is taken, or it would be refused itself.
    ASSERT_EQ(trailspin(headless({"--frames", "2"})).code, 0);  // leaves an outbox as well
    // Taken after a complete run, so the files a game normally leaves are already part of the
    // picture.
    const auto before = filesIn(data);
    // Held by this process until the test ends, which makes the test itself the first game for the
    // child processes below.
    const DataFolderLock firstGame = DataFolderLock::acquire(data);

    const std::string s = script("pref set int NumberOfCoins 5\n").string();
    // Goes through the different ways to start, as each must meet the lock before it writes. The
    // --fresh row matters most: it would otherwise clear the folder under a running game.
    const std::vector<std::vector<std::string>> secondGames = {
        headless({"--frames", "10"}),
        headless({"--fresh", "--frames", "10"}),
        headless({"--script", s}),
        {"--autoplay", "LevelMode:0", "--data-dir", data.string()},
        {"--screenshot", (dir / "shot.png").string(), "--data-dir", data.string()},
        {"--script", s, "--data-dir", data.string()},
        {"--data-dir", data.string(), "--frames", "10"},  // the window, or headless without one
    };
    for (const auto& args : secondGames) {
        Outcome r = trailspin(args, "", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
        EXPECT_EQ(r.code, 2) << args[0] << " " << args[1] << ": " << r.err;
        EXPECT_TRUE(contains(r.err, "data folder " + data.string() + " is in use")) << r.err;
        // Compared after every run, so a failure names the command that touched the folder.
        EXPECT_EQ(filesIn(data), before) << args[0] << " " << args[1];
    }
    // The stored coins are still the 100000 from the start, neither the script's 5 nor a cleared
    // 0.
    EXPECT_EQ(PreferenceStore::openFile(data / "prefs.sqlite")->getInt("NumberOfCoins"), 100000);
    // Reading the analytics is no second game.
    EXPECT_EQ(trailspin({"--export-analytics", "--data-dir", data.string()}).code, 0);
}

TEST_F(CliTest, AnAnalyticsFileThatIsRefusedIsLeftByteForByteAsFound) {
    const fs::path data = dir / "data", outbox = data / "analytics.sqlite";
    // A game's own outbox with its events, the raw material of the damaged and odd ones.
    ASSERT_EQ(trailspin({"--headless", "--frames", "400", "--data-dir", data.string()}).code, 0);
    const std::string good = readWholeFile(outbox);
    // The first damaged byte is at 4104, and replace() throws when its start lies past the end of
    // the string.
    ASSERT_GT(good.size(), 4096u);
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* says;
    };
    // The bytes are made by functions, so each is built only when its turn comes.
    const std::vector<Case> cases = {
        {"damaged pages behind an intact header",
         [&] {
             std::string b = good;
             // Overwrites bytes 4104 to 4167 with as many others: the size and the first 4096
             // bytes, which hold the SQLite header, stay as they were, so the damage shows only
             // when later pages are read.
             b.replace(4096 + 8, 64, std::string(64, '\x5a'));
             return b;
         },
         "damaged"},
        {"an outbox of the wrong shape",
         [&] {
             // Built beside the data folder, not in it. The result is a sound database whose
             // outbox table merely has other columns, so the refusal must come from its layout.
             const fs::path f = dir / "shape.sqlite";
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE outbox(id INTEGER PRIMARY KEY, what TEXT);"
                          "INSERT INTO outbox(what) VALUES('x'); PRAGMA user_version = 1;",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return readWholeFile(f);
         },
         "another layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.bytes();
        // Each row starts with nothing but the refused file, so no preferences or side files of
        // the run before can affect it.
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(outbox, std::ios::binary) << bytes;

        Outcome r = trailspin({"--headless", "--frames", "400", "--data-dir", data.string()});
        // Losing the analytics does not stop the game, but for the export below the same file is a
        // failure, as reading it is all the export does.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "analytics kept in memory this run")) << r.err;
        EXPECT_TRUE(contains(r.err, c.says)) << r.err;
        EXPECT_FALSE(contains(r.out + r.err, "cannot record")) << "events go to memory instead";
        r = trailspin({"--export-analytics", "--data-dir", data.string()});
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(contains(r.err, c.says)) << r.err;

        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(readWholeFile(outbox) == bytes) << "not a byte changed";
        // SQLite puts these two files beside a database it opens in write-ahead mode; leaving one
        // would also be a trace.
        EXPECT_FALSE(fs::exists(data / "analytics.sqlite-wal"));
        EXPECT_FALSE(fs::exists(data / "analytics.sqlite-shm"));
    }
}

TEST_F(CliTest, ExportingReadsWithoutLeavingAFileBehind) {
    const fs::path data = dir / "data";
    ASSERT_EQ(trailspin({"--headless", "--frames", "400", "--data-dir", data.string()}).code, 0);
    const auto before = filesIn(data);
    Outcome r = trailspin({"--export-analytics", "--data-dir", data.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "\"channel\":\"sdk\"")) << r.out;
    // The listing covers names and bytes, so it catches a changed database as well as a new side
    // file.
    EXPECT_EQ(filesIn(data), before);
}

TEST_F(CliTest, RunsThatCouldDoNothingDoNotEndInSuccess) {
    fs::create_directories(dir / "scripts");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Code 2 goes to what is refused before the game starts, code 1 to a picture that fails once
    // it runs. 1e-300 is a positive number, yet far below the smallest step of 0.001. On Linux
    // /dev/full can be opened but fails every write with "No space left on device", so the error
    // has to be noticed while writing.
    const Case cases[] = {
        {headless({"--script", (dir / "scripts").string()}), 2, "is a folder, not a script"},
        {headless({"--dt", "1e-300"}), 2, "--dt expects seconds per frame, from 0.001 to 1"},
        {{"--screenshot", "/dev/full", "--content", kFixture.string(), "--data-dir",
          (dir / "data").string()},
         1,
         "/dev/full: the picture cannot be written: No space left on device"},
        {headless({"--script", script("screenshot /dev/full\n", "full.scn").string()}), 1,
         "No space left on device"},
        {headless(
             {"--script",
              script("screenshot " + (dir / "nowhere" / "shot.png").string() + "\n", "nowhere.scn")
                  .string()}),
         1, "the picture cannot be written"},
    };
    for (const auto& c : cases) {
        Outcome r = trailspin(c.args);
        EXPECT_EQ(r.code, c.code) << c.says << "\n" << r.out << r.err;
        EXPECT_TRUE(contains(r.out + r.err, c.says)) << r.out << r.err;
    }
    // A picture for a folder that does not exist must fail without creating the folder.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

}  // namespace
}  // namespace ts
