#include "engine/prefs/SqliteFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/prefs/StoreFiles.h"

namespace ts {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr size_t kHeaderSize = 100;
constexpr size_t kUserVersionOffset = 60;
constexpr size_t kWriteFormatOffset = 18;

using Db = SqliteFile::Db;
using Stmt = SqliteFile::Stmt;

[[noreturn]] void refuse(std::string reason) {
    throw SqliteFile::Refusal(std::move(reason));
}

std::string newerSchema(int64_t version, int readable) {
    return fmt::format("newer schema (version {}; this build reads up to version {})", version,
                       readable);
}

// SQLite's own wording ("file is not a database", "database disk image is malformed") reads
// oddly to a player; name the situation and keep SQLite's text for whoever files the bug.
std::string describeFailure(sqlite3* db, int rc) {
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (code == SQLITE_READONLY_ROLLBACK)
        return "holds an unfinished change of another program (a hot -journal file); open it once "
               "with the sqlite3 tool to roll that change back";
    switch (code & 0xff) {
        case SQLITE_READONLY:
            return fmt::format("cannot be written ({}); is its folder writable?", detail);
        case SQLITE_NOTADB:
            return fmt::format("not a SQLite database ({})", detail);
        case SQLITE_CORRUPT:
            return fmt::format("damaged ({})", detail);
        default:
            return fmt::format("cannot be read ({})", detail);
    }
}

Db openConnection(const fs::path& sqlPath, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(sqlPath.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) refuse(describeFailure(db.get(), rc));
    return db;
}

int64_t queryInt(sqlite3* db, const char* sql) {
    int64_t result = 0;
    SqliteFile::query(db, sql, [&](sqlite3_stmt* row) { result = sqlite3_column_int64(row, 0); });
    return result;
}

std::string queryText(sqlite3* db, const char* sql) {
    std::string result;
    SqliteFile::query(db, sql,
                      [&](sqlite3_stmt* row) { result = SqliteFile::columnText(row, 0); });
    return result;
}

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        refuse(fmt::format("cannot be prepared for use ({})", reason));
    }
}

void useWalDurably(sqlite3* db) {
    const std::string mode = queryText(db, "PRAGMA journal_mode = WAL");
    if (mode != "wal") refuse(fmt::format("cannot switch to a WAL journal (got '{}')", mode));
    exec(db, "PRAGMA synchronous = FULL");
}

void writeSchema(sqlite3* db, const SqliteFile::Schema& schema) {
    exec(db, "BEGIN IMMEDIATE");
    try {
        exec(db, std::string(schema.create).c_str());
        exec(db, fmt::format("PRAGMA user_version = {}", schema.version).c_str());
        exec(db, "COMMIT");
    } catch (const SqliteFile::Refusal&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Looks at the raw header before SQLite is allowed anywhere near the file: a text or binary
// file of some other program must be refused without a single byte written next to it.
void checkHeader(const fs::path& file, int readable) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) refuse(fmt::format("cannot be read ({})", std::strerror(errno)));
    std::array<unsigned char, kHeaderSize> header{};
    const size_t got = std::fread(header.data(), 1, header.size(), in.get());
    if (std::ferror(in.get())) refuse(fmt::format("cannot be read ({})", std::strerror(errno)));
    if (got < header.size() || std::memcmp(header.data(), kSqliteMagic.data(), kSqliteMagic.size()))
        refuse("not a SQLite database");
    // A write format above 2 makes SQLite open the file read-only without a word, and every
    // save would then fail in the middle of play.
    if (header[kWriteFormatOffset] > 2)
        refuse(fmt::format("written in a newer SQLite file format ({}), which this build can "
                           "only read",
                           header[kWriteFormatOffset]));
    uint32_t version = 0;
    for (size_t i = 0; i < 4; ++i) version = (version << 8) | header[kUserVersionOffset + i];
    // The field is signed in SQLite; a "negative" version is just as unknown to us.
    if (version > static_cast<uint32_t>(readable)) refuse(newerSchema(version, readable));
}

struct Contents {
    int64_t version = 0;
    bool ours = false;
};

/// Checks an existing file through a read-only connection, refusing anything this build cannot
/// own, and lets `load` read it.
Contents validate(const fs::path& sqlPath, const SqliteFile::Schema& schema,
                  const std::function<void(sqlite3*)>& load) {
    const Db db = openConnection(sqlPath, SQLITE_OPEN_READONLY);
    // Not quick_check: it passes a table whose rows are out of key order, where a later write
    // lands beside the row it should replace and the next launch reads the old value again.
    const std::string check = queryText(db.get(), "PRAGMA integrity_check(1)");
    if (check != "ok") {
        std::string oneLine = check;  // SQLite's report starts with a line of its own
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        refuse(fmt::format("damaged ({})", oneLine));
    }

    Contents found;
    found.version = queryInt(db.get(), "PRAGMA user_version");
    if (found.version > schema.version || found.version < 0)
        refuse(newerSchema(found.version, schema.version));
    const int64_t objects = queryInt(db.get(), "SELECT count(*) FROM sqlite_schema");
    // The table name is our own constant, never outside input.
    found.ours = queryInt(db.get(), fmt::format("SELECT count(*) FROM sqlite_schema WHERE type = "
                                                "'table' AND name = '{}'",
                                                schema.table)
                                        .c_str()) > 0;
    // Adding our table to some other program's database would change a file we do not own.
    // A trigger could make a later write fail, or do something else besides. (A hand-made table
    // of other column types is taken as it is, for whoever sets values up with the sqlite3 tool.)
    if (found.ours &&
        queryInt(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'") > 0)
        refuse(fmt::format("a {} table with triggers, made by another program", schema.table));
    if (!found.ours && objects > 0)
        refuse(fmt::format("a SQLite database of another program (no {} table)", schema.table));
    if (found.ours && load) load(db.get());
    return found;
}

std::array<fs::path, 3> sideFilesOf(const fs::path& db) {
    return {db.string() + "-journal", db.string() + "-wal", db.string() + "-shm"};
}

void removeSideFiles(const fs::path& db) {
    std::error_code ec;
    for (const fs::path& side : sideFilesOf(db)) fs::remove(side, ec);
}

/// Remembers which side files were there before, so a refused open can take back its own.
class SideFileGuard {
  public:
    explicit SideFileGuard(const fs::path& db) : paths_(sideFilesOf(db)) {
        std::error_code ec;
        for (size_t i = 0; i < paths_.size(); ++i) existed_[i] = fs::exists(paths_[i], ec);
    }
    /// Even a read-only connection leaves -wal/-shm behind for a WAL-mode file; a refused file
    /// must look exactly as it did, so whatever we added goes again.
    void removeCreated() const {
        std::error_code ec;
        for (size_t i = 0; i < paths_.size(); ++i)
            if (!existed_[i]) fs::remove(paths_[i], ec);
    }

  private:
    std::array<fs::path, 3> paths_;
    std::array<bool, 3> existed_{};
};

// The switch to WAL happens through a rollback journal, and a kill in the middle of it would
// leave a hot journal the next launch must not silently replay; so a new store is finished
// under a second name and only then moved into place in one step.
void createAtomically(const fs::path& sqlPath, const SqliteFile::Schema& schema) {
    const fs::path staging = sqlPath.string() + ".new";
    std::error_code ec;
    fs::remove(staging, ec);  // an earlier launch killed while creating leaves its attempt behind
    removeSideFiles(staging);
    {
        const Db db = openConnection(staging, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        useWalDurably(db.get());
        writeSchema(db.get(), schema);
    }  // closing checkpoints into the file, syncs it and drops its WAL
    if (fs::exists(staging.string() + "-wal", ec)) refuse("cannot be created (WAL not folded in)");
    // SQLite drops these itself for an empty or missing database; next to the new file they
    // would be replayed into it.
    removeSideFiles(sqlPath);
    fs::rename(staging, sqlPath, ec);
    if (ec) refuse(fmt::format("cannot be created ({})", ec.message()));
}

/// Creates `dir` and any missing ancestors; returns the folders whose entries then need a sync.
std::vector<fs::path> createFolders(const fs::path& dir) {
    std::error_code ec;
    fs::path existing = dir;
    while (existing.has_relative_path() && !fs::exists(existing, ec))
        existing = existing.parent_path();
    fs::create_directories(dir, ec);
    if (ec) refuse(fmt::format("cannot create folder {} ({})", dir.string(), ec.message()));
    std::vector<fs::path> touched;
    for (fs::path p = dir;; p = p.parent_path()) {
        touched.push_back(p);
        if (p == existing || !p.has_relative_path()) break;
    }
    return touched;
}

// A new file's directory entry is not covered by SQLite's own syncs; without this a power cut
// right after the first launch could lose the whole file even though every commit was synced.
void syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);  // best effort: some file systems refuse fsync on folders
    ::close(fd);
}

}  // namespace

void SqliteFile::DbCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close(db);
}
void SqliteFile::StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept {
    sqlite3_finalize(stmt);
}

Db SqliteFile::open(const fs::path& file, const Schema& schema,
                    const std::function<void(sqlite3*)>& load) {
    if (file.empty()) refuse("no file name given");
    std::error_code ec;
    // Absolute, so SQLite's URI handling can never read a name starting with "file:" as options.
    const fs::path sqlPath = fs::absolute(file, ec);
    if (ec) refuse(fmt::format("cannot be located ({})", ec.message()));
    if (const auto why = storefiles::refusalOfPath(sqlPath)) refuse(*why);
    if (const auto why = storefiles::unwritableFolder(sqlPath)) refuse(*why);
    const bool missing = !fs::exists(sqlPath, ec);
    const bool empty = !missing && fs::file_size(sqlPath, ec) == 0 && !ec;

    std::vector<fs::path> foldersToSync;
    if (missing) foldersToSync = createFolders(sqlPath.parent_path());
    const SideFileGuard sideFiles(sqlPath);
    Db db;
    try {
        Contents found;
        if (!missing && !empty) {
            checkHeader(file, schema.version);
            found = validate(sqlPath, schema, load);
        }
        if (!found.ours) {
            // Nothing to keep (no file, an empty one, or a database without tables).
            createAtomically(sqlPath, schema);
            foldersToSync.push_back(sqlPath.parent_path());
            found.version = schema.version;
        }
        // No CREATE: should the file vanish now, a half-made one must not appear in its place.
        db = openConnection(sqlPath, SQLITE_OPEN_READWRITE);
        // SQLite silently falls back to read-only; every later write would then fail.
        if (sqlite3_db_readonly(db.get(), "main") == 1) refuse("cannot be written (read-only)");
        sqlite3_busy_timeout(db.get(), storefiles::kBusyWaitMs);
        useWalDurably(db.get());
        if (found.version < schema.version) writeSchema(db.get(), schema);
    } catch (const Refusal&) {
        db.reset();
        sideFiles.removeCreated();
        throw;
    }
    for (const fs::path& dir : foldersToSync) syncFolder(dir);
    return db;
}

SqliteFile::Stmt SqliteFile::prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        refuse(fmt::format("cannot be prepared for use ({})", sqlite3_errmsg(db)));
    return Stmt(stmt);
}

void SqliteFile::query(sqlite3* db, const char* sql,
                       const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) refuse(describeFailure(db, rc));
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
    if (rc != SQLITE_DONE) refuse(describeFailure(db, rc));
}

std::string SqliteFile::columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

}  // namespace ts
