// The window's log file: lines are appended across runs, the file turns into ".1" at its limit,
// and a folder that cannot be written says so instead of failing the start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/LogFile.h"

namespace ts::test {
namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("trailspin-logfile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(LogFileTest, AppendsAcrossRunsAndRotatesAtTheLimit) {
    const auto file = dir / "data" / LogFile::kFileName;
    std::string problem;
    {
        LogFile log(file, problem, 32);
        ASSERT_TRUE(problem.empty()) << problem;
        log.write("first run");
    }
    LogFile log(file, problem, 32);
    log.write("second run");
    EXPECT_EQ(contents(file), "first run\nsecond run\n");
    log.write("passes the limit");  // 38 bytes: rotated after this line
    log.write("fresh");
    EXPECT_EQ(contents(file), "fresh\n");
    auto old = file;
    old += ".1";
    EXPECT_EQ(contents(old), "first run\nsecond run\npasses the limit\n");
    for (int i = 0; i < 20; ++i) log.write("a line of some length");
    EXPECT_LE(std::filesystem::file_size(file), 32u + 22u) << "never far past its limit";
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsReportedAndLinesAreDropped) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    std::string problem;
    LogFile log(dir / "blocker" / LogFile::kFileName, problem);
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(problem.find("the log cannot be written"), std::string::npos) << problem;
    log.write("dropped");  // must not throw
}

}  // namespace
}  // namespace ts::test
