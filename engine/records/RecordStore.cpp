/*
 * Keeps ride records and last-seen courses in two maps and mirrors each change into an SQLite
 * file. openFile fills the maps from the file first and then prepares the two write statements;
 * after that, lookups are answered from the maps alone. put and noteCourse hand their bindings to
 * write and change their map only once it has returned, so a failed save leaves memory matching
 * the file. A store from inMemory has no connection, which makes write a no-op and the maps the
 * whole store.
 */
#include "engine/records/RecordStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>

#include "engine/prefs/StoreFiles.h"

namespace ts {
namespace fs = std::filesystem;

namespace {

// The course is part of the key in records but not in courses, so a level can hold records for
// several courses yet has a single last-seen one.
constexpr SqliteFile::Schema kSchema{
    1, "records",
    "CREATE TABLE IF NOT EXISTS records("
    "mode TEXT NOT NULL, level INTEGER NOT NULL, course TEXT NOT NULL, "
    "best_steps INTEGER NOT NULL, medal INTEGER NOT NULL, best_stunts INTEGER NOT NULL, "
    "completions INTEGER NOT NULL, ride BLOB NOT NULL, "
    "PRIMARY KEY(mode, level, course)) WITHOUT ROWID; "
    "CREATE TABLE IF NOT EXISTS courses("
    "mode TEXT NOT NULL, level INTEGER NOT NULL, course TEXT NOT NULL, "
    "PRIMARY KEY(mode, level)) WITHOUT ROWID"};
constexpr const char* kNoteCourse =
    "INSERT INTO courses(mode, level, course) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(mode, level) DO UPDATE SET course = excluded.course";
// The old row is replaced whole, with no comparison: a slower ride passed to put overwrites a
// faster one, so merging is up to the caller. put binds ?3 to ?8 in this column order.
constexpr const char* kUpsert =
    "INSERT INTO records(mode, level, course, best_steps, medal, best_stunts, completions, ride) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(mode, level, course) DO UPDATE SET "
    "best_steps = excluded.best_steps, medal = excluded.medal, "
    "best_stunts = excluded.best_stunts, completions = excluded.completions, "
    "ride = excluded.ride";
constexpr int kMostMedal = 3;

[[noreturn]] void refuse(const fs::path& file, std::string_view reason) {
    throw RecordStoreError(fmt::format("record store {}: {}", file.string(), reason));
}

// The type is tested before reading because SQLite would otherwise convert, turning NULL or plain
// text into 0. `out` is also written when the range test fails.
bool intColumn(sqlite3_stmt* row, int column, int64_t least, int64_t most, int64_t& out) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return false;
    out = sqlite3_column_int64(row, column);
    return out >= least && out <= most;
}

// A row another program wrote could hold anything; only rows this build could have written
// are read, and anything else refuses the file rather than being guessed at.
std::pair<RecordKey, RideRecord> decodeRow(sqlite3_stmt* row) {
    constexpr int64_t kIntMost = std::numeric_limits<int>::max();
    RecordKey key;
    RideRecord record;
    int64_t level = 0, medal = 0, stunts = 0, completions = 0;
    // All types are checked before the texts are fetched, since sqlite3_column_type means nothing
    // after a conversion. The chain stops at its first failure, so `level` is still 0 in the
    // message below when the mode is not text.
    const bool ok = sqlite3_column_type(row, 0) == SQLITE_TEXT &&
                    sqlite3_column_type(row, 2) == SQLITE_TEXT &&
                    intColumn(row, 1, 0, kIntMost, level) &&
                    intColumn(row, 3, 1, std::numeric_limits<int64_t>::max(), record.bestSteps) &&
                    intColumn(row, 4, 0, kMostMedal, medal) &&
                    intColumn(row, 5, 0, kIntMost, stunts) &&
                    intColumn(row, 6, 1, kIntMost, completions) &&
                    sqlite3_column_type(row, 7) == SQLITE_BLOB;
    key.mode = SqliteFile::columnText(row, 0);
    key.level = static_cast<int>(level);
    key.course = SqliteFile::columnText(row, 2);
    if (!ok)
        throw SqliteFile::Refusal(
            fmt::format("damaged (the record of {}:{} holds no valid values)", key.mode, level));
    record.medal = static_cast<int>(medal);
    record.bestStunts = static_cast<int>(stunts);
    record.completions = static_cast<int>(completions);
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 7));
    // SQLite returns a null pointer for a blob of no bytes, and assign must not be given one.
    record.ride.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 7)));
    return {std::move(key), std::move(record)};
}

}  // namespace

std::unique_ptr<RecordStore> RecordStore::openFile(const fs::path& file) {
    std::unique_ptr<RecordStore> store(new RecordStore());
    store->path_ = file;
    try {
        // The callback runs before the file is opened for writing, so a Refusal thrown by a bad
        // row stops the opening while the file is still untouched.
        store->db_ = SqliteFile::open(file, kSchema, [&](sqlite3* db) {
            SqliteFile::query(db,
                              "SELECT mode, level, course, best_steps, medal, best_stunts, "
                              "completions, ride FROM records",
                              [&](sqlite3_stmt* row) {
                                  auto [key, record] = decodeRow(row);
                                  store->records_.emplace(
                                      Index{std::move(key.mode), key.level, std::move(key.course)},
                                      std::move(record));
                              });
            // Written by a build before this table existed: then no course is known yet.
            const bool hasCourses = [&] {
                bool found = false;
                // Selecting from a missing table would be an SQL error and would refuse the file,
                // so the schema is asked first.
                SqliteFile::query(db,
                                  "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = "
                                  "'courses'",
                                  [&](sqlite3_stmt*) { found = true; });
                return found;
            }();
            if (!hasCourses) return;
            SqliteFile::query(db, "SELECT mode, level, course FROM courses", [&](sqlite3_stmt* row) {
                if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
                    sqlite3_column_type(row, 1) != SQLITE_INTEGER ||
                    sqlite3_column_type(row, 2) != SQLITE_TEXT)
                    throw SqliteFile::Refusal("damaged (a course entry holds no valid values)");
                store->courses_[{SqliteFile::columnText(row, 0),
                                 static_cast<int>(sqlite3_column_int(row, 1))}] =
                    SqliteFile::columnText(row, 2);
            });
        });
        // Preparing resolves table names, so both tables must exist by now; that is why this
        // follows open.
        store->upsert_ = SqliteFile::prepare(store->db_.get(), kUpsert);
        store->noteCourse_ = SqliteFile::prepare(store->db_.get(), kNoteCourse);
    } catch (const SqliteFile::Refusal& e) {
        // The half-filled store is freed as the exception leaves; the reason gains the path here.
        refuse(file, e.what());
    }
    return store;
}

std::unique_ptr<RecordStore> RecordStore::inMemory() {
    return std::unique_ptr<RecordStore>(new RecordStore());
}

// Members are destroyed in reverse order of declaration, so both statements go before the
// connection they belong to.
RecordStore::~RecordStore() = default;

const RideRecord* RecordStore::find(const RecordKey& key) const {
    const auto it = records_.find(Index{key.mode, key.level, key.course});
    return it == records_.end() ? nullptr : &it->second;
}

int RecordStore::setAside(const RecordKey& key) const {
    int n = 0;
    // The map sorts by mode, level, then course, so a level's courses lie side by side. With
    // courses a, b and c stored, a key of b gives 2; a key whose own course has no record gives 3.
    for (auto it = records_.lower_bound(Index{key.mode, key.level, ""});
         it != records_.end() && std::get<0>(it->first) == key.mode &&
         std::get<1>(it->first) == key.level;
         ++it)
        n += std::get<2>(it->first) != key.course;
    return n;
}

std::optional<std::string> RecordStore::lastCourse(const std::string& mode, int level) const {
    const auto it = courses_.find({mode, level});
    if (it == courses_.end()) return std::nullopt;
    return it->second;
}

void RecordStore::noteCourse(const RecordKey& key) {
    const auto at = courses_.find({key.mode, key.level});
    if (at != courses_.end() && at->second == key.course) return;
    write(noteCourse_.get(), key, "course", [&](sqlite3_stmt* stmt) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must live until
        // write clears the bindings, which it does before returning or throwing.
        sqlite3_bind_text64(stmt, 3, key.course.data(), key.course.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    });
    courses_[{key.mode, key.level}] = key.course;
}

void RecordStore::put(const RecordKey& key, const RideRecord& record) {
    write(upsert_.get(), key, "record", [&](sqlite3_stmt* stmt) {
        sqlite3_bind_text64(stmt, 3, key.course.data(), key.course.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        sqlite3_bind_int64(stmt, 4, record.bestSteps);
        sqlite3_bind_int(stmt, 5, record.medal);
        sqlite3_bind_int(stmt, 6, record.bestStunts);
        sqlite3_bind_int(stmt, 7, record.completions);
        sqlite3_bind_blob64(stmt, 8, record.ride.data(), record.ride.size(), SQLITE_STATIC);
    });
    // Reached only when write did not throw, so the old record survives a failed save.
    records_[Index{key.mode, key.level, key.course}] = record;
}

void RecordStore::write(sqlite3_stmt* stmt, const RecordKey& key, std::string_view what,
                        const std::function<void(sqlite3_stmt*)>& bindRest) {
    if (!db_) return;
    sqlite3_bind_text64(stmt, 1, key.mode.data(), key.mode.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(stmt, 2, key.level);
    bindRest(stmt);
    // A locked file can block here for about 15 s: three attempts of 5000 ms each.
    const int rc = storefiles::stepWaitingOutLocks(db_.get(), stmt);
    // The message is copied before the reset, because later calls on the connection may replace
    // it.
    const std::string reason = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_.get());
    // Runs on failure too: the statement is reused by the next save and must not stay mid-step or
    // keep pointers into the caller's strings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE)
        throw RecordStoreError(fmt::format("record store {}: cannot save the {} of {}:{} ({})",
                                           path_.string(), what, key.mode, key.level, reason));
}

}  // namespace ts
