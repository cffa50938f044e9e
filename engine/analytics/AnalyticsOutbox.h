#pragma once
// Where analytics events wait: a SQLite table in the data directory (or in memory for tests).
// Nothing is ever sent; the outbox is read back by exports and by scenario checks.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsChannel.h"
#include "engine/analytics/AnalyticsEvent.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

/// Thrown when the outbox cannot be opened or written; the message names the file and the reason.
class AnalyticsOutboxError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Table `outbox`: id, timestamp (ISO-8601 UTC text), channel ("sdk"/"service"), name,
/// value (nullable real), data (nullable JSON text). Every event is committed when recorded.
class AnalyticsOutbox {
  public:
    /// Microsecond instant in UTC, the same type as LocalTime::Point.
    using Point = std::chrono::sys_time<std::chrono::microseconds>;
    using Clock = std::function<Point()>;
    enum class Access { ReadWrite, ReadOnly };
    /// File name of the outbox inside the data directory.
    static constexpr const char* kFileName = "analytics.sqlite";

    /// Opens or creates the outbox at `file` (creating missing folders). A file that is not an
    /// outbox (another program's database, a newer layout, not SQLite at all) is refused with
    /// AnalyticsOutboxError and left as it was. ReadOnly refuses a missing file and never writes.
    static std::unique_ptr<AnalyticsOutbox> openFile(const std::filesystem::path& file,
                                                     Access access = Access::ReadWrite);
    /// An outbox that keeps nothing after it is destroyed.
    static std::unique_ptr<AnalyticsOutbox> inMemory();
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// Stores one event stamped with the clock's time; returns its id. Throws
    /// AnalyticsOutboxError when it cannot be written (read-only outbox, full disk).
    std::int64_t record(AnalyticsChannel channel, std::string_view name,
                        std::optional<double> value = std::nullopt,
                        const std::optional<nlohmann::json>& data = std::nullopt);
    /// The `n` most recent events, newest first.
    std::vector<AnalyticsEvent> newest(std::size_t n) const;
    /// Every event, oldest first.
    std::vector<AnalyticsEvent> events() const;
    /// Number of events stored.
    std::size_t count() const;
    /// Writes every event, oldest first, one JSON object per line with the keys id, timestamp,
    /// channel, name, value and data (null when absent). Returns the number of lines.
    std::size_t exportJsonLines(std::ostream& out) const;

    /// Replaces the clock that stamps events (the system clock by default), e.g. with a
    /// headless run's virtual clock.
    void setClock(Clock clock);
    /// "YYYY-MM-DDTHH:MM:SS.mmmZ" of `point`.
    static std::string formatTimestamp(Point point);
    /// The file given to openFile; empty for an in-memory outbox.
    const std::filesystem::path& path() const { return path_; }

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const noexcept;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const noexcept;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    AnalyticsOutbox() = default;
    struct SideFiles;
    void prepareSchema(bool createTable);
    Stmt prepare(const char* sql) const;
    [[noreturn]] void fail(std::string_view what) const;
    std::vector<AnalyticsEvent> select(const char* sql, std::optional<std::int64_t> limit) const;

    std::filesystem::path path_;
    Clock clock_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    Stmt insert_;
    // A reading outbox takes back the side files its reading made.
    std::unique_ptr<SideFiles> readingSideFiles_;
};

}  // namespace ts
