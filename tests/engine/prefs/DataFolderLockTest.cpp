/*
 * Tests that a data folder has one holder at a time, and that being busy is told apart from other
 * failures. Attempts from another process go through acquireInChild, which turns the outcome into
 * an exit code the parent can compare, since an exception cannot cross a process boundary.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/DataFolderLock.h"

namespace ts {
namespace {
namespace fs = std::filesystem;

// The process id in the name keeps concurrent runs apart. The folder is only cleared, not created,
// since making it is part of what acquire is tested for.
fs::path freshDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("trailspin-lock-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

// What a second process sees of the folder: 0 locked it, 1 was turned away as busy, 2 other.
int acquireInChild(const fs::path& dir) {
    const pid_t pid = ::fork();
    // The child leaves through _exit, so it neither runs exit handlers nor returns into the copy
    // of the test runner that fork gave it.
    if (pid == 0) {
        try {
            DataFolderLock::acquire(dir);
            ::_exit(0);
        } catch (const DataFolderLock::Busy&) {
            ::_exit(1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLock, OneProcessAtATimeHoldsAFolderUntilItLetsGo) {
    const fs::path dir = freshDir("one");
    {
        const DataFolderLock held = DataFolderLock::acquire(dir / "nested");
        EXPECT_TRUE(fs::is_directory(dir / "nested")) << "missing folders are made";
        EXPECT_TRUE(fs::is_empty(dir / "nested")) << "nothing is put inside";
        EXPECT_EQ(acquireInChild(dir / "nested"), 1);
        EXPECT_FALSE(DataFolderLock::isFree(dir / "nested"));
        try {
            DataFolderLock::acquire(dir / "nested");  // even within the process
            ADD_FAILURE() << "locked twice";
        } catch (const DataFolderLock::Busy& e) {
            EXPECT_NE(std::string(e.what()).find((dir / "nested").string()), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(acquireInChild(dir), 0) << "the folder above is another folder";
    }
    EXPECT_EQ(acquireInChild(dir / "nested"), 0);
    EXPECT_TRUE(DataFolderLock::isFree(dir / "nested"));
    fs::remove_all(dir);
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsAnErrorNotBusy) {
    const fs::path dir = freshDir("file");
    fs::create_directories(dir);
    const fs::path file = dir / "plain";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    EXPECT_EQ(acquireInChild(file / "data"), 2);
    // Here the path exists but is a plain file, which must not be reported as busy either.
    EXPECT_EQ(acquireInChild(file), 2);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ts
