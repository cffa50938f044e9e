/*
 * Runs the desktop front end in two ways: in process, through DesktopFrontEnd::run(), and as the
 * trailspin binary, whose exit code, output and error text are checked. Files go into a per-test
 * folder that SetUp empties and TearDown removes, so one test's data, scripts and pictures don't
 * reach the next. The SDL video driver named in the environment decides the case: dummy opens a
 * window, an unknown name makes opening one fail. In-process tests name it through ScopedEnv, runs
 * of the binary through the extra environment given to trailspin().
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopFrontEnd.h"
#include "app/Screenshot.h"
#include "engine/core/SceneCatalogue.h"
#include "tests/app/BinaryRun.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(TRAILSPIN_FIXTURE_DIR) / "desktop";

// Sets environment variables for the length of a test, and puts the old values back.
class ScopedEnv {
  public:
    // Only the first set() of a name records its old value, so setting a name twice still restores
    // what stood before the test. A variable that was unset is saved as nullopt, which keeps it
    // apart from one set to an empty string.
    void set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because the pointer from getenv may no longer hold it after the
            // setenv below.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv(name, value, 1);
    }
    // The fixture holds its ScopedEnv as a member, so this runs when gtest destroys the fixture,
    // after TearDown.
    ~ScopedEnv() {
        for (auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class DesktopTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test programs running at the same time, and the test name
        // separates the tests inside one process.
        dir = fs::temp_directory_path() /
              ("trailspin-desktop-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended before its TearDown may have left a folder
        // of this very name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    DesktopFrontEnd::Settings settings() {
        DesktopFrontEnd::Settings s;
        s.dataDir = dir / "data";
        s.contentDir = kContent;
        // With a frame count, run() comes back by itself and the test needs nobody to close the
        // window.
        s.frames = 5;
        s.width = 640;
        s.height = 360;
        return s;
    }

    using Outcome = testing_support::Outcome;
    // Runs the trailspin binary with its arguments and extra environment (no shell).
    Outcome trailspin(std::vector<std::string> args,
                      const std::map<std::string, std::string>& extraEnv = {}) {
        return testing_support::runTrailspin(dir, std::move(args), "", extraEnv);
    }
    std::vector<std::string> onFixture(std::vector<std::string> more) {
        std::vector<std::string> args{"--content", kContent.string(), "--data-dir",
                                      (dir / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    fs::path dir;
    ScopedEnv env;
};

// SDL's dummy drivers give a window that nobody sees (drawn by the software renderer) and a
// sound device that plays into nothing. (The offscreen video driver would do as well, but it
// loads the system's EGL, whose allocations the leak checker of sanitizer builds reports.)
void unseenWindow(ScopedEnv& env) {
    env.set("SDL_VIDEODRIVER", "dummy");
    env.set("SDL_AUDIODRIVER", "dummy");
}

TEST_F(DesktopTest, PlaysFramesInAWindowAndWritesTheKeyFileForThePlayer) {
    unseenWindow(env);
    // The temporary front end is gone at the end of this statement, so the muted one below starts
    // on a data folder that already holds both files.
    EXPECT_EQ(DesktopFrontEnd(settings()).run(), ExitCode::Done);
    EXPECT_TRUE(fs::exists(dir / "data" / "keys.json"));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
    auto muted = settings();
    muted.mute = true;
    muted.fullscreen = true;
    EXPECT_EQ(DesktopFrontEnd(muted).run(), ExitCode::Done);
}

TEST_F(DesktopTest, WithoutADisplayNothingStarts) {
    env.set("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_THROW(DesktopFrontEnd(settings()).run(), DesktopFrontEnd::NoDisplay);
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite")) << "no preference file was opened";
}

TEST_F(DesktopTest, AStartSceneThatIsNotThereIsAnError) {
    unseenWindow(env);
    auto s = settings();
    s.start = "Nowhere";
    EXPECT_THROW(DesktopFrontEnd(s).run(), SceneLoadError);
}

// The situation that throws NoDisplay in process ends with exit code 0 here: the binary reports it
// and plays on headless.
TEST_F(DesktopTest, TheCommandLineOpensTheWindowOrSaysItRunsHeadless) {
    Outcome r = trailspin(onFixture({"--frames", "3", "--size", "320x200", "--mute"}),
                          {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("headless"), std::string::npos) << r.err;

    r = trailspin(onFixture({"--frames", "3"}), {{"SDL_VIDEODRIVER", "no-such-driver"}});
    EXPECT_EQ(r.code, 0) << r.err;
    // rfind with position 0 can match only at the very start, so this asks that the message open
    // the error output.
    EXPECT_EQ(r.err.rfind("trailspin: no window can be opened", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("; running headless\n"), std::string::npos) << r.err;

    r = trailspin({"--help"});
    for (const char* option : {"--windowed", "--fullscreen", "--size WxH", "--mute",
                               "--screenshot FILE.png", "screenshot FILE [WxH]"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// Exit code 2 stands for input that is refused, here and for the malformed scripts further down; a
// run that starts and then fails ends with 1.
TEST_F(DesktopTest, TheCommandLineRefusesOptionsThatDoNotGoTogether) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen exclude each other"},
        {{"--size", "1280"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size expects WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--script", "x.scn"},
         "--screenshot takes its picture after --frames N"},
        {{"--screenshot", ""}, "--screenshot expects a value"},
    };
    for (const Case& c : cases) {
        const Outcome r = trailspin(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(DesktopTest, ScreenshotsFromTheCommandLineAndFromScripts) {
    const fs::path shot = dir / "ride.png";
    // The unknown video driver shows that a picture needs no window: the run still ends with 0 and
    // leaves a file of 640 by 360.
    Outcome r =
        trailspin(onFixture({"--screenshot", shot.string(), "--frames", "3", "--size", "640x360"}),
                  {{"SDL_VIDEODRIVER", "no-such-driver"}});
    ASSERT_EQ(r.code, 0) << r.err;
    // IMG_Load returns null for a missing or unreadable picture, so the ASSERT has to come before
    // w and h are read.
    Screenshot::Surface picture(IMG_Load(shot.c_str()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 360);

    r = trailspin(onFixture({"--screenshot", (dir / "no" / "such" / "folder.png").string()}));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("folder.png: the picture cannot be written"), std::string::npos) << r.err;

    const fs::path script = dir / "shots.scn";
    // The stream is a temporary, so the script is flushed and closed when the statement ends,
    // before the binary reads it.
    std::ofstream(script) << "frames 2\nscreenshot " << (dir / "menu.png").string()
                          << " 320x180\nload Menu\nscreenshot " << (dir / "menu2.png").string()
                          << "\n";
    r = trailspin(onFixture({"--headless", "--script", script.string()}));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(fs::exists(dir / "menu.png"));
    EXPECT_TRUE(fs::exists(dir / "menu2.png"));

    // Opening the file again truncates it, which leaves a script of one command with a malformed
    // size.
    std::ofstream(script) << "screenshot " << (dir / "x.png").string() << " big\n";
    r = trailspin(onFixture({"--headless", "--script", script.string()}));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("expected a size WxH"), std::string::npos) << r.err;
}

// Scripts in the window, on the game's own content: clicks go through the window's mouse events,
// so what covers a button takes the press, as it would from a player.
TEST_F(DesktopTest, AScriptPlaysInTheWindowWithItsOwnMouseEvents) {
    const fs::path playButton =
        fs::path(TRAILSPIN_FIXTURE_DIR).parent_path() / "scenarios-desktop" / "play_button.scn";
    auto inWindow = [&](const fs::path& script, const char* video = "dummy") {
        return trailspin({"--data-dir", (dir / "data").string(), "--fresh", "--mute", "--size",
                          "640x360", "--script", script.string()},
                         {{"SDL_VIDEODRIVER", video}});
    };
    Outcome r = inWindow(playButton);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("headless"), std::string::npos) << r.err;

    // The consent panel lies over the menu: the press lands on it, not on Play.
    const fs::path covered = dir / "covered.scn";
    // The click stands on the script's second line, the number that the NOTE below quotes.
    std::ofstream(covered) << "frames 186\nclick /Canvas/MainMenuPanel/Play\n"
                              "expect shown /Canvas/LevelSelection\n";
    r = inWindow(covered);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("NOTE line 2: click /Canvas/MainMenuPanel/Play: the click did not reach "
                         "the target"),
              std::string::npos)
        << r.out;
    r = trailspin({"--data-dir", (dir / "data").string(), "--fresh", "--headless", "--script",
                   covered.string()});
    EXPECT_EQ(r.code, 0) << "headless, click presses the button itself\n" << r.out;

    // The scenario has to pass with its clicks made in the window and also when the run falls back
    // to headless.
    r = inWindow(playButton, "no-such-driver");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("; running headless\n"), std::string::npos) << r.err;

    const fs::path early = dir / "early.scn";
    std::ofstream(early) << "frames 1\nquit\nframes 1\n";
    r = inWindow(early);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 2: quit ends the script; it must be the last command"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace ts
