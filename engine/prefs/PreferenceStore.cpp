#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/prefs/StoreFiles.h"

namespace ts {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr size_t kHeaderSize = 100;
constexpr size_t kUserVersionOffset = 60;
constexpr size_t kWriteFormatOffset = 18;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

struct CloseDb {
    void operator()(sqlite3* db) const noexcept { sqlite3_close(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, Finalize>;
using StoredValue = std::variant<int32_t, float, std::string>;  // alternatives in Type order

[[noreturn]] void refuse(const fs::path& file, std::string_view reason) {
    throw PreferenceStoreError(fmt::format("preference store {}: {}", file.string(), reason));
}

std::string newerSchema(int64_t version) {
    return fmt::format("newer schema (version {}; this build reads up to version {})", version,
                       kSchemaVersion);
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

Db openConnection(const fs::path& file, const fs::path& sqlPath, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(sqlPath.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) refuse(file, describeFailure(db.get(), rc));
    return db;
}

/// Runs one statement of fixed text, calling `onRow` for each row; refuses the file on failure.
template <class OnRow>
void query(sqlite3* db, const fs::path& file, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) refuse(file, describeFailure(db, rc));
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
    if (rc != SQLITE_DONE) refuse(file, describeFailure(db, rc));
}

int64_t queryInt(sqlite3* db, const fs::path& file, const char* sql) {
    int64_t result = 0;
    query(db, file, sql, [&](sqlite3_stmt* row) { result = sqlite3_column_int64(row, 0); });
    return result;
}

std::string queryText(sqlite3* db, const fs::path& file, const char* sql) {
    std::string result;
    query(db, file, sql, [&](sqlite3_stmt* row) {
        if (const unsigned char* text = sqlite3_column_text(row, 0))
            result = reinterpret_cast<const char*>(text);
    });
    return result;
}

void exec(sqlite3* db, const fs::path& file, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        refuse(file, fmt::format("cannot be prepared for use ({})", reason));
    }
}

void useWalDurably(sqlite3* db, const fs::path& file) {
    const std::string mode = queryText(db, file, "PRAGMA journal_mode = WAL");
    if (mode != "wal") refuse(file, fmt::format("cannot switch to a WAL journal (got '{}')", mode));
    exec(db, file, "PRAGMA synchronous = FULL");
}

void writeSchema(sqlite3* db, const fs::path& file) {
    exec(db, file, "BEGIN IMMEDIATE");
    try {
        exec(db, file, kCreateSchema);
        exec(db, file, "PRAGMA user_version = 1");
        exec(db, file, "COMMIT");
    } catch (const PreferenceStoreError&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Looks at the raw header before SQLite is allowed anywhere near the file: a text or binary
// file of some other program must be refused without a single byte written next to it.
void checkHeader(const fs::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) refuse(file, fmt::format("cannot be read ({})", std::strerror(errno)));
    std::array<unsigned char, kHeaderSize> header{};
    const size_t got = std::fread(header.data(), 1, header.size(), in.get());
    if (std::ferror(in.get()))
        refuse(file, fmt::format("cannot be read ({})", std::strerror(errno)));
    if (got < header.size() || std::memcmp(header.data(), kSqliteMagic.data(), kSqliteMagic.size()))
        refuse(file, "not a SQLite database");
    // A write format above 2 makes SQLite open the file read-only without a word, and every
    // save would then fail in the middle of play.
    if (header[kWriteFormatOffset] > 2)
        refuse(file, fmt::format("written in a newer SQLite file format ({}), which this build can "
                                 "only read",
                                 header[kWriteFormatOffset]));
    uint32_t version = 0;
    for (size_t i = 0; i < 4; ++i) version = (version << 8) | header[kUserVersionOffset + i];
    // The field is signed in SQLite; a "negative" version is just as unknown to us.
    if (version > static_cast<uint32_t>(kSchemaVersion)) refuse(file, newerSchema(version));
}

std::optional<StoredValue> decodeEntry(sqlite3_stmt* row) {
    const int storage = sqlite3_column_type(row, 2);
    const int64_t number = sqlite3_column_int64(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case static_cast<int>(PreferenceStore::Type::Int):
            if (storage != SQLITE_INTEGER || number < INT32_MIN || number > INT32_MAX) break;
            return StoredValue(static_cast<int32_t>(number));
        case static_cast<int>(PreferenceStore::Type::Float):
            if (storage == SQLITE_FLOAT) {
                // Only a file written elsewhere holds a finite REAL beyond the float range;
                // there is no float to read it as.
                const double d = sqlite3_column_double(row, 2);
                if (std::isfinite(d) && std::abs(d) > std::numeric_limits<float>::max()) break;
                return StoredValue(static_cast<float>(d));
            }
            if (storage != SQLITE_INTEGER || number < 0 || number > UINT32_MAX) break;
            return StoredValue(std::bit_cast<float>(static_cast<uint32_t>(number)));
        case static_cast<int>(PreferenceStore::Type::String):
            if (storage != SQLITE_TEXT) break;
            return StoredValue(
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                            static_cast<size_t>(sqlite3_column_bytes(row, 2))));
        default:
            break;
    }
    return std::nullopt;
}

struct Contents {
    int64_t version = 0;
    bool hasPrefs = false;
};

/// Reads every entry through a read-only connection, refusing anything this build cannot own;
/// `onEntry(key, value)` receives each entry.
template <class OnEntry>
Contents validateAndLoad(const fs::path& file, const fs::path& sqlPath, OnEntry&& onEntry) {
    const Db db = openConnection(file, sqlPath, SQLITE_OPEN_READONLY);
    // Not quick_check: it passes a table whose rows are out of key order, where a later write
    // lands beside the row it should replace and the next launch reads the old value again.
    const std::string check = queryText(db.get(), file, "PRAGMA integrity_check(1)");
    if (check != "ok") {
        std::string oneLine = check;  // SQLite's report starts with a line of its own
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        refuse(file, fmt::format("damaged ({})", oneLine));
    }

    Contents found;
    found.version = queryInt(db.get(), file, "PRAGMA user_version");
    if (found.version > kSchemaVersion || found.version < 0)
        refuse(file, newerSchema(found.version));
    const int64_t objects = queryInt(db.get(), file, "SELECT count(*) FROM sqlite_schema");
    found.hasPrefs = queryInt(db.get(), file,
                              "SELECT count(*) FROM sqlite_schema "
                              "WHERE type = 'table' AND name = 'prefs'") > 0;
    // Adding our table to some other program's database would change a file we do not own.
    // A trigger could make a later write fail, or do something else besides. (A hand-made table
    // of other column types is taken as it is, for whoever sets values up with the sqlite3 tool.)
    if (found.hasPrefs &&
        queryInt(db.get(), file, "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'") > 0)
        refuse(file, "a prefs table with triggers, made by another program");
    if (!found.hasPrefs && objects > 0)
        refuse(file, "a SQLite database of another program (no prefs table)");
    if (!found.hasPrefs) return found;
    query(db.get(), file, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) refuse(file, "damaged (a key is not text)");
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        std::optional<StoredValue> value = decodeEntry(row);
        if (!value) refuse(file, fmt::format("damaged (entry '{}' holds no valid value)", key));
        onEntry(std::move(key), std::move(*value));
    });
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
void createAtomically(const fs::path& file, const fs::path& sqlPath) {
    const fs::path staging = sqlPath.string() + ".new";
    std::error_code ec;
    fs::remove(staging, ec);  // an earlier launch killed while creating leaves its attempt behind
    removeSideFiles(staging);
    {
        const Db db = openConnection(file, staging, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        useWalDurably(db.get(), file);
        writeSchema(db.get(), file);
    }  // closing checkpoints into the file, syncs it and drops its WAL
    if (fs::exists(staging.string() + "-wal", ec))
        refuse(file, "cannot be created (WAL not folded in)");
    // SQLite drops these itself for an empty or missing database; next to the new file they
    // would be replayed into it.
    removeSideFiles(sqlPath);
    fs::rename(staging, sqlPath, ec);
    if (ec) refuse(file, fmt::format("cannot be created ({})", ec.message()));
}

/// Creates `dir` and any missing ancestors; returns the folders whose entries then need a sync.
std::vector<fs::path> createFolders(const fs::path& file, const fs::path& dir) {
    std::error_code ec;
    fs::path existing = dir;
    while (existing.has_relative_path() && !fs::exists(existing, ec))
        existing = existing.parent_path();
    fs::create_directories(dir, ec);
    if (ec) refuse(file, fmt::format("cannot create folder {} ({})", dir.string(), ec.message()));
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

bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

void PreferenceStore::DbCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close(db);
}
void PreferenceStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept {
    sqlite3_finalize(stmt);
}

std::unique_ptr<PreferenceStore> PreferenceStore::openFile(const fs::path& file) {
    if (file.empty()) refuse(file, "no file name given");
    std::error_code ec;
    // Absolute, so SQLite's URI handling can never read a name starting with "file:" as options.
    const fs::path sqlPath = fs::absolute(file, ec);
    if (ec) refuse(file, fmt::format("cannot be located ({})", ec.message()));
    if (const auto why = storefiles::refusalOfPath(sqlPath)) refuse(file, *why);
    if (const auto why = storefiles::unwritableFolder(sqlPath)) refuse(file, *why);
    const bool missing = !fs::exists(sqlPath, ec);
    const bool empty = !missing && fs::file_size(sqlPath, ec) == 0 && !ec;

    std::vector<fs::path> foldersToSync;
    if (missing) foldersToSync = createFolders(file, sqlPath.parent_path());
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = file;
    const SideFileGuard sideFiles(sqlPath);
    try {
        Contents found;
        if (!missing && !empty) {
            checkHeader(file);
            found = validateAndLoad(file, sqlPath, [&](std::string key, StoredValue value) {
                store->cache_.emplace(std::move(key), std::move(value));
            });
        }
        if (!found.hasPrefs) {
            // Nothing to keep (no file, an empty one, or a database without tables).
            createAtomically(file, sqlPath);
            foldersToSync.push_back(sqlPath.parent_path());
            found.version = kSchemaVersion;
        }

        // No CREATE: should the file vanish now, a half-made one must not appear in its place.
        store->db_.reset(openConnection(file, sqlPath, SQLITE_OPEN_READWRITE).release());
        sqlite3* db = store->db_.get();
        // SQLite silently falls back to read-only; every later write would then fail.
        if (sqlite3_db_readonly(db, "main") == 1) refuse(file, "cannot be written (read-only)");
        sqlite3_busy_timeout(db, storefiles::kBusyWaitMs);
        useWalDurably(db, file);
        if (found.version < kSchemaVersion) writeSchema(db, file);

        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK) {
            refuse(file, fmt::format("cannot be prepared for use ({})", sqlite3_errmsg(db)));
        }
        store->upsert_.reset(stmt);
    } catch (const PreferenceStoreError&) {
        store.reset();
        sideFiles.removeCreated();
        throw;
    }
    for (const fs::path& dir : foldersToSync) syncFolder(dir);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStore::~PreferenceStore() = default;

template <class T>
const T* PreferenceStore::find(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t def) const {
    const int32_t* v = find<int32_t>(key);
    return v ? *v : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const float* v = find<float>(key);
    return v ? *v : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : std::string(def);
}

void PreferenceStore::setInt(std::string_view key, int32_t v) {
    write(key, ValueView(v));
}
void PreferenceStore::setFloat(std::string_view key, float v) {
    write(key, ValueView(v));
}
void PreferenceStore::setString(std::string_view key, std::string_view v) {
    write(key, ValueView(v));
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::optional<PreferenceStore::Type> PreferenceStore::typeOf(std::string_view key) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

const fs::path& PreferenceStore::path() const {
    return path_;
}

void PreferenceStore::write(std::string_view key, const ValueView& value) {
    const auto it = cache_.find(key);
    if (it != cache_.end() && it->second.index() == value.index()) {
        const bool unchanged = std::visit(
            [&](const auto& stored) {
                using T = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<T, float>)
                    return sameBits(stored, std::get<float>(value));
                else if constexpr (std::is_same_v<T, int32_t>)
                    return stored == std::get<int32_t>(value);
                else
                    return stored == std::get<std::string_view>(value);
            },
            it->second);
        if (unchanged) return;
    }
    if (db_) persist(key, value);
    Value stored = std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                return Value(std::string(v));
            else
                return Value(v);
        },
        value);
    if (it != cache_.end())
        it->second = std::move(stored);
    else
        cache_.emplace(std::string(key), std::move(stored));
}

void PreferenceStore::persist(std::string_view key, const ValueView& value) {
    sqlite3_stmt* stmt = upsert_.get();
    // A default-constructed string_view has no data pointer, which SQLite would bind as NULL.
    const auto text = [](std::string_view s) { return s.data() ? s.data() : ""; };
    sqlite3_bind_text64(stmt, 1, text(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // SQLite stores a NaN REAL as NULL, so NaNs keep their exact bits as an integer instead.
        if (std::isnan(*f))
            sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
        else
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string_view s = std::get<std::string_view>(value);
        sqlite3_bind_text64(stmt, 3, text(s), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = storefiles::stepWaitingOutLocks(db_.get(), stmt);
    if (rc != SQLITE_DONE) {
        const std::string reason = sqlite3_errmsg(db_.get());
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        throw PreferenceStoreError(
            fmt::format("preference store {}: cannot save '{}' ({})", path_.string(), key, reason));
    }
    sqlite3_reset(stmt);
}

}  // namespace ts
