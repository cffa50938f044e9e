// Settings of a content folder: present values are read, missing ones fall back, and a value of
// the wrong kind stops the start with the file and the setting named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Content.h"

namespace ts::test {
namespace {

// Writes a small content folder for each test and removes it afterwards. Two settings hold a kind
// that the error test asks for wrongly: admobBanner is a number read as a string, fillRate a
// string read as a number.
class ContentSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep this folder apart from that of another test or of
        // a second run going on at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("trailspin-content-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "catalogue.json") << R"({"scenes": []})";
        std::ofstream(dir / "assets.json") << "{}";
        std::ofstream(dir / "settings.json")
            << R"({"ads": {"units": {"admobBanner": 17, "admobRewarded": "r-1"},
                           "fillRate": "full", "latencySeconds": 0.5}})";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ContentSettings, ReadsValuesAndFallsBackOnlyForMissingOnes) {
    auto content = Content::load(dir);
    EXPECT_EQ(content->setting("/ads/units/admobRewarded"), "r-1");
    // No such key exists in the file, so the given fallback comes back.
    EXPECT_EQ(content->setting("/ads/units/admobInterstial", "none"), "none");
    EXPECT_EQ(content->numberSetting("/ads/latencySeconds", 1), 0.5);
    EXPECT_EQ(content->numberSetting("/ads/capSeconds", 60), 60);
}

TEST_F(ContentSettings, AValueOfTheWrongKindIsAnErrorNamingFileAndSetting) {
    // Loading succeeds although the values are of the wrong kind; the error comes only when such a
    // setting is read.
    auto content = Content::load(dir);
    const struct {
        const char* pointer;
        bool number;
        const char* expected;
    } cases[] = {
        {"/ads/units/admobBanner", false, "/ads/units/admobBanner: expected a string, found 17"},
        {"/ads/fillRate", true, "/ads/fillRate: expected a number, found \"full\""},
        {"/ads/units", false, "/ads/units: expected a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        try {
            if (c.number)
                content->numberSetting(c.pointer, 0);
            else
                content->setting(c.pointer);
            // Reached only when the read threw nothing, so quietly returning the fallback 0 for
            // "full" would fail the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("settings.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace ts::test
