#pragma once
// Ride records that outlive a launch: one SQLite file beside the preferences (records.sqlite),
// with the preference store's promises, or memory only for tests.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/prefs/SqliteFile.h"
#include "engine/records/RideRecord.h"

namespace ts {

/// Thrown when the record file cannot be opened or a record cannot be saved; the message names
/// the path and the reason.
class RecordStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The best rides per mode, level and course; every write is durable when it returns.
class RecordStore {
  public:
    /// Name of the file in the data folder.
    static constexpr const char* kFileName = "records.sqlite";

    /// Opens or creates the store at `file`; a file that is not a usable record store is
    /// refused with RecordStoreError and left exactly as it was.
    static std::unique_ptr<RecordStore> openFile(const std::filesystem::path& file);
    /// A store with the same semantics that keeps nothing after it is destroyed.
    static std::unique_ptr<RecordStore> inMemory();
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    /// The record of `key`, or null when that course of the level has none.
    const RideRecord* find(const RecordKey& key) const;
    /// How many other courses of the key's mode and level hold records (set aside, kept).
    int setAside(const RecordKey& key) const;
    /// Stores `record` under `key`, replacing the one there; durable on return; throws
    /// RecordStoreError and keeps the old record then.
    void put(const RecordKey& key, const RideRecord& record);
    /// Notes `key.course` as the course its level was last seen with (durable; a course already
    /// noted costs no write).
    void noteCourse(const RecordKey& key);
    /// The course the level was last seen with, in this launch or an earlier one.
    std::optional<std::string> lastCourse(const std::string& mode, int level) const;
    /// The file given to openFile; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

  private:
    using Index = std::tuple<std::string, int, std::string>;
    RecordStore() = default;
    // Binds the key's mode and level as ?1 and ?2, the rest through `bindRest`, and runs `stmt`
    // (nothing in memory); throws RecordStoreError naming `what` was not saved.
    void write(sqlite3_stmt* stmt, const RecordKey& key, std::string_view what,
               const std::function<void(sqlite3_stmt*)>& bindRest);

    std::filesystem::path path_;
    std::map<Index, RideRecord> records_;
    std::map<std::pair<std::string, int>, std::string> courses_;
    SqliteFile::Db db_;
    SqliteFile::Stmt upsert_;
    SqliteFile::Stmt noteCourse_;
};

}  // namespace ts
