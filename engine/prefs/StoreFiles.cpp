#include "engine/prefs/StoreFiles.h"

#include <fmt/format.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <system_error>

namespace ts::storefiles {
namespace fs = std::filesystem;

int stepWaitingOutLocks(sqlite3* db, sqlite3_stmt* stmt) {
    const auto busy = [db](int rc) {
        return rc != SQLITE_DONE && rc != SQLITE_ROW &&
               (sqlite3_extended_errcode(db) & 0xff) == SQLITE_BUSY;
    };
    int rc = sqlite3_step(stmt);
    // The busy handler has already waited kBusyWaitMs; a lock held longer than one wait is
    // most likely a tool that lets go soon after, so a few more waits are worth it.
    for (int attempt = 1; attempt < kWriteAttempts && busy(rc); ++attempt) {
        sqlite3_reset(stmt);
        rc = sqlite3_step(stmt);
    }
    return rc;
}

std::optional<std::string> refusalOfPath(const fs::path& file) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (link.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) return fmt::format("cannot be read ({})", ec.message());
    const fs::file_status status = fs::status(file, ec);
    // Making a new file would replace the link and its target would never be written: the
    // player's save would seem to vanish wherever it was meant to live.
    if (status.type() == fs::file_type::not_found)
        return fmt::format("is a link to {}, which does not exist",
                           fs::read_symlink(file, ec).string());
    if (ec) return fmt::format("cannot be read ({})", ec.message());
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    return std::nullopt;
}

std::optional<std::string> unwritableFolder(const fs::path& file) {
    const fs::path dir = fs::absolute(file).parent_path();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;  // made later, by whoever needs it
    struct statvfs vfs {};
    const bool readOnlyMount = ::statvfs(dir.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
    if (!readOnlyMount && ::access(dir.c_str(), W_OK) == 0) return std::nullopt;
    return fmt::format("cannot be used: its folder {} cannot be written{}", dir.string(),
                       readOnlyMount ? " (a read-only file system)" : "");
}

}  // namespace ts::storefiles
