/*
 * Checks App through its public calls: which addresses openUrl accepts, what it records about
 * each, and how the settings behave. With a default-built App, an accepted address is recorded and
 * nothing is launched, so those tests read openedUrls, refusedUrls and lastError afterwards. The
 * desktop tests run a real child process instead: the fixture swaps PATH for a private directory,
 * the fake launcher writes its arguments to a file there, and the test polls for that file. PATH
 * belongs to the whole process, so the fixture must put it back after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/App.h"

namespace ts {
namespace {

// One address and the verdict expected for it. The url is a std::string rather than a char pointer
// so that a case can hold an embedded NUL.
struct UrlCase {
    std::string url;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup when it names a failing case. PrintToString
// escapes control characters, so an address with a newline still prints on one line.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << (c.accepted ? "accepts " : "refuses ") << ::testing::PrintToString(c.url);
}

class AppOpenUrl : public ::testing::TestWithParam<UrlCase> {};

// Each address must land in exactly one of the two lists. An accepted one leaves lastError empty,
// and a refused one leaves a message containing "refused".
TEST_P(AppOpenUrl, AcceptsOnlyPlainWebAddresses) {
    const auto& [url, accepted] = GetParam();
    App app;  // record mode: nothing is launched
    EXPECT_EQ(app.openUrl(url), accepted);
    if (accepted) {
        EXPECT_EQ(app.openedUrls(), std::vector<std::string>{url});
        EXPECT_TRUE(app.refusedUrls().empty());
        EXPECT_TRUE(app.lastError().empty());
    } else {
        EXPECT_TRUE(app.openedUrls().empty());
        EXPECT_EQ(app.refusedUrls(), std::vector<std::string>{url});
        EXPECT_NE(app.lastError().find("refused"), std::string::npos) << app.lastError();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, AppOpenUrl,
    ::testing::Values(UrlCase{"https://play.example.org/store/apps/details?id=com.trailspin.game",
                              true},
                      UrlCase{"http://example.org/privacy", true},
                      UrlCase{"HTTPS://example.org/", true}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"https://x\n y", false},
                      UrlCase{"https://x y", false}, UrlCase{"https://x\ty", false},
                      UrlCase{"https://x\x7f", false},
                      UrlCase{std::string("https://x\0y", 11), false}, UrlCase{"https://", false},
                      UrlCase{"", false}, UrlCase{"ftp://example.org", false},
                      UrlCase{" https://example.org", false},
                      UrlCase{"-https://example.org", false}, UrlCase{"market://details", false}));

// A refusal between two accepted addresses must neither stop the later one nor disturb the order
// of the opened list.
TEST(App, RecordsOpenedAndRefusedInOrder) {
    App app;
    app.openUrl("https://a.example");
    app.openUrl("file:///x");
    app.openUrl("http://b.example");
    EXPECT_EQ(app.openedUrls(),
              (std::vector<std::string>{"https://a.example", "http://b.example"}));
    EXPECT_EQ(app.refusedUrls(), std::vector<std::string>{"file:///x"});
}

TEST(App, ErrorMessageShowsControlCharactersEscaped) {
    App app;
    app.openUrl("https://x\n y");
    EXPECT_EQ(app.lastError().find('\n'), std::string::npos) << app.lastError();
    // The message must hold a backslash followed by the letter n, in place of the raw line break.
    EXPECT_NE(app.lastError().find("\\n"), std::string::npos) << app.lastError();
}

// Points PATH at a private directory holding a stand-in `xdg-open` that writes its arguments
// to a file, so desktop mode can be tested without a browser.
class AppDesktopLauncher : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string. Once the call succeeds it holds the real directory name.
        std::string pattern = ::testing::TempDir() + "applaunch.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const char* path = std::getenv("PATH");
        // Copied before setenv runs, because changing the environment may invalidate the pointer
        // that getenv returned.
        savedPath_ = path ? path : "";
        ::setenv("PATH", dir_.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    // Writes "<argument count>|<arg>|..." to `args`, atomically, so a reader never sees half.
    void installLauncher() {
        const auto script = dir_ / "xdg-open";
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before it is made executable and run. The script calls /bin/mv by its full
        // path because PATH now names just the private directory, where no mv exists.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "cd '" << dir_.string() << "' || exit 1\n"
                              << R"(printf '%s|' "$#" "$@" > args.tmp && /bin/mv args.tmp args)"
                              << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // Polls for up to 500 times 10 ms, about five seconds, since the launcher runs as a separate
    // process and may finish after openUrl returns. On a timeout the result is an empty string,
    // which then fails the caller's comparison.
    std::string waitForArgs() {
        const auto file = dir_ / "args";
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::string savedPath_;
};

TEST_F(AppDesktopLauncher, PassesTheAddressAsOneArgumentWithoutAShell) {
    installLauncher();
    App app(App::UrlMode::Desktop);
    // The address is full of shell syntax: &, ;, quotes and a command substitution. Had a shell
    // parsed it, the text would be split or expanded and no longer match.
    const std::string url = "https://example.org/?a=1&b=$(touch${IFS}pwned);c='x'";
    ASSERT_TRUE(app.openUrl(url)) << app.lastError();
    // The script's printf repeats its format for each argument, so the count comes first: one
    // argument gives "1|", then the address, then "|".
    EXPECT_EQ(waitForArgs(), "1|" + url + "|");
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{url});
}

// No launcher is installed here, so PATH leads to an empty directory and the lookup of xdg-open
// has to fail.
TEST_F(AppDesktopLauncher, MissingLauncherIsReportedNotFatal) {
    App app(App::UrlMode::Desktop);
    EXPECT_FALSE(app.openUrl("https://example.org/"));
    EXPECT_NE(app.lastError().find("xdg-open"), std::string::npos) << app.lastError();
}

TEST_F(AppDesktopLauncher, RefusedAddressNeverReachesTheLauncher) {
    installLauncher();
    App app(App::UrlMode::Desktop);
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    // Gives a wrongly started launcher time to leave its file before the check that there is none.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "args"));
}

TEST(App, QuitIsOnlyARequest) {
    App app;
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}

TEST(App, PlatformDefaultsToDesktopAndCanBeSet) {
    App app;
    EXPECT_EQ(app.platform(), Platform::Desktop);
    app.setPlatform(Platform::IPhone);
    EXPECT_EQ(app.platform(), Platform::IPhone);
}

TEST(App, ReachabilityOverrideWinsUntilCleared) {
    App app;
    // Read before any override, so that clearing the override can be compared with what the system
    // itself reported.
    const Reachability system = app.reachability();
    for (const auto forced :
         {Reachability::NotReachable, Reachability::CarrierData, Reachability::LocalNetwork}) {
        app.setReachability(forced);
        EXPECT_EQ(app.reachability(), forced);
    }
    app.setReachability(std::nullopt);
    EXPECT_EQ(app.reachability(), system);
    EXPECT_NE(system, Reachability::CarrierData) << "a desktop never reports carrier data";
}

TEST(App, SettingsHaveDefaultsAndRejectBadScreenSizes) {
    App app;
    EXPECT_EQ(app.storeIdentifier(), "com.trailspin.game");
    EXPECT_FALSE(app.isEditor());
    EXPECT_EQ(app.screenWidth(), 1280);
    EXPECT_EQ(app.screenHeight(), 720);
    EXPECT_EQ(app.sleepTimeout(), App::kSystemSetting);

    app.setStoreIdentifier("org.example.other");
    EXPECT_EQ(app.storeIdentifier(), "org.example.other");
    app.setSleepTimeout(App::kNeverSleep);
    EXPECT_EQ(app.sleepTimeout(), App::kNeverSleep);

    EXPECT_TRUE(app.setScreenSize(1920, 1080));
    // A size is refused when either side is zero or negative, and the last accepted size, 1920 by
    // 1080, stays in force.
    for (const auto& [w, h] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-1, 100}})
        EXPECT_FALSE(app.setScreenSize(w, h)) << w << "x" << h;
    EXPECT_EQ(app.screenWidth(), 1920);
    EXPECT_EQ(app.screenHeight(), 1080);
}

}  // namespace
}  // namespace ts
