#pragma once
// One game per data folder. Each game keeps its values cached and writes them back as they
// change, so two games on one folder would each overwrite what the other saved; the first game
// holds an advisory lock on the folder itself for its run, and any later one is turned away
// before it reads or writes a file there.
#include <filesystem>
#include <stdexcept>

namespace ts {

/// An advisory lock on a folder, held from acquire() until it is destroyed (or the process ends).
class DataFolderLock {
  public:
    /// The folder cannot be locked: another game holds it, or it cannot be made or opened. The
    /// message names the folder.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    /// Another game holds the folder.
    class Busy : public Error {
      public:
        using Error::Error;
    };

    /// Locks `dir`, creating it (and missing parents) first; throws Busy when another process
    /// holds the lock, Error when the folder cannot be made or opened. Nothing inside is touched.
    static DataFolderLock acquire(const std::filesystem::path& dir);
    /// True when no other process holds the lock on `dir` now (a missing folder is free). Only a
    /// hint: the answer may change at once.
    static bool isFree(const std::filesystem::path& dir);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    /// The folder held.
    const std::filesystem::path& dir() const { return dir_; }

  private:
    DataFolderLock(std::filesystem::path dir, int fd) : dir_(std::move(dir)), fd_(fd) {}

    std::filesystem::path dir_;
    int fd_ = -1;
};

}  // namespace ts
