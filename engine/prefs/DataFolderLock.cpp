#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace ts {
namespace fs = std::filesystem;

namespace {

int openFolder(const fs::path& dir) {
    return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The folder's own entry in its parent needs a sync of its own to outlast a power cut.
void syncParentsOf(const fs::path& dir, const fs::path& firstExisting) {
    for (fs::path p = dir; p != firstExisting && p.has_relative_path();) {
        p = p.parent_path();
        const int fd = openFolder(p);
        if (fd < 0) return;
        (void)::fsync(fd);  // best effort: some file systems refuse fsync on folders
        ::close(fd);
    }
}

}  // namespace

DataFolderLock DataFolderLock::acquire(const fs::path& dir) {
    std::error_code ec;
    fs::path existing = dir;
    while (existing.has_relative_path() && !fs::exists(existing, ec))
        existing = existing.parent_path();
    if (fs::create_directories(dir, ec)) syncParentsOf(dir, existing);
    if (ec)
        throw Error(
            fmt::format("data folder {} cannot be created ({})", dir.string(), ec.message()));
    const int fd = openFolder(dir);
    if (fd < 0)
        throw Error(fmt::format("data folder {} cannot be opened ({})", dir.string(),
                                std::strerror(errno)));
    // flock, not fcntl locks: those belong to the process and vanish when any descriptor of the
    // file closes, which SQLite's own connections do all the time.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw Busy(
                fmt::format("data folder {} is in use by another game of Trailspin; close "
                            "that one first, or give this one another --data-dir",
                            dir.string()));
        throw Error(fmt::format("data folder {} cannot be locked ({})", dir.string(),
                                std::strerror(error)));
    }
    return DataFolderLock(dir, fd);
}

bool DataFolderLock::isFree(const fs::path& dir) {
    const int fd = openFolder(dir);
    if (fd < 0) return true;
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);  // closing the only descriptor of this opening drops the shared lock with it
    return free;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : dir_(std::move(other.dir_)), fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        dir_ = std::move(other.dir_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace ts
