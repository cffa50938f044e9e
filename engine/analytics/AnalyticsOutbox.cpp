#include "engine/analytics/AnalyticsOutbox.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace ts {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS outbox("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "timestamp TEXT NOT NULL, "
    "channel TEXT NOT NULL CHECK(channel IN ('sdk', 'service')), "
    "name TEXT NOT NULL, "
    "value REAL, "
    "data TEXT)";
constexpr const char* kInsert =
    "INSERT INTO outbox(timestamp, channel, name, value, data) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kSelectOldestFirst =
    "SELECT id, timestamp, channel, name, value, data FROM outbox ORDER BY id";
constexpr const char* kSelectNewestFirst =
    "SELECT id, timestamp, channel, name, value, data FROM outbox ORDER BY id DESC LIMIT ?1";

[[noreturn]] void refuse(const fs::path& file, std::string_view reason) {
    throw AnalyticsOutboxError(fmt::format("analytics outbox {}: {}", file.string(), reason));
}

// Refuses a file that is not SQLite before SQLite opens it, so nothing is written next to it.
void checkHeader(const fs::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) refuse(file, fmt::format("cannot be read ({})", std::strerror(errno)));
    std::array<char, 16> header{};
    const size_t got = std::fread(header.data(), 1, header.size(), in.get());
    if (got == 0 && !std::ferror(in.get())) return;  // SQLite takes an empty file as empty database
    if (got < header.size() || std::memcmp(header.data(), kSqliteMagic.data(), header.size()) != 0)
        refuse(file, "not a SQLite database");
}

// Opening a WAL-mode file leaves -wal/-shm beside it even when only reading; a refused file must
// look as it did, so whatever we added goes again.
struct SideFiles {
    fs::path wal, shm;
    bool walExisted = false, shmExisted = false;

    explicit SideFiles(const fs::path& db) : wal(db.string() + "-wal"), shm(db.string() + "-shm") {
        std::error_code ec;
        walExisted = fs::exists(wal, ec);
        shmExisted = fs::exists(shm, ec);
    }
    void removeCreated() const {
        std::error_code ec;
        if (!walExisted) fs::remove(wal, ec);
        if (!shmExisted) fs::remove(shm, ec);
    }
};

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// Names and data come from game code and may hold any bytes; export must never throw on them.
std::string dumpJson(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void AnalyticsOutbox::DbCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close(db);
}
void AnalyticsOutbox::StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept {
    sqlite3_finalize(stmt);
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::openFile(const fs::path& file, Access access) {
    if (file.empty()) refuse(file, "no file name given");
    std::error_code ec;
    // Absolute, so SQLite's URI handling can never read a name starting with "file:" as options.
    const fs::path sqlPath = fs::absolute(file, ec);
    if (ec) refuse(file, fmt::format("cannot be located ({})", ec.message()));
    const fs::file_status status = fs::status(sqlPath, ec);
    const bool fresh = status.type() == fs::file_type::not_found;
    if (ec && !fresh) refuse(file, fmt::format("cannot be read ({})", ec.message()));
    if (fs::is_directory(status)) refuse(file, "is a folder, not a file");
    if (!fresh && !fs::is_regular_file(status)) refuse(file, "is not a regular file");
    const bool readOnly = access == Access::ReadOnly;
    if (fresh && readOnly) refuse(file, "does not exist (no analytics recorded there yet)");
    if (!fresh) checkHeader(file);
    if (fresh) {
        fs::create_directories(sqlPath.parent_path(), ec);
        if (ec)
            refuse(file, fmt::format("cannot create folder {} ({})", sqlPath.parent_path().string(),
                                     ec.message()));
    }

    std::unique_ptr<AnalyticsOutbox> outbox(new AnalyticsOutbox());
    outbox->path_ = file;
    const SideFiles sideFiles(sqlPath);
    try {
        sqlite3* raw = nullptr;
        const int flags =
            readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        const int rc = sqlite3_open_v2(sqlPath.c_str(), &raw, flags, nullptr);
        outbox->db_.reset(raw);
        if (rc != SQLITE_OK)
            refuse(file, fmt::format("cannot be opened ({})",
                                     raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        if (!readOnly && sqlite3_db_readonly(raw, "main") == 1)
            refuse(file, "cannot be written (read-only)");
        sqlite3_busy_timeout(raw, 1000);
        outbox->prepareSchema(fresh);
    } catch (const AnalyticsOutboxError&) {
        outbox.reset();
        sideFiles.removeCreated();
        throw;
    }
    return outbox;
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::inMemory() {
    std::unique_ptr<AnalyticsOutbox> outbox(new AnalyticsOutbox());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    outbox->db_.reset(raw);
    if (rc != SQLITE_OK)
        refuse("(memory)", fmt::format("cannot be opened ({})",
                                       raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    outbox->prepareSchema(true);
    return outbox;
}

AnalyticsOutbox::~AnalyticsOutbox() = default;

void AnalyticsOutbox::prepareSchema(bool fresh) {
    sqlite3* db = db_.get();
    const auto scalar = [&](const char* sql) {
        Stmt stmt = prepare(sql);
        const int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW) fail(sqlite3_errmsg(db));
        return sqlite3_column_int64(stmt.get(), 0);
    };
    const auto exec = [&](const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string reason = error ? error : "unknown error";
            sqlite3_free(error);
            fail(reason);
        }
    };

    if (!fresh) {
        const int64_t version = scalar("PRAGMA user_version");
        if (version > kSchemaVersion || version < 0)
            refuse(path_,
                   fmt::format("newer layout (version {}; this build reads up to version {})",
                               version, kSchemaVersion));
        const int64_t objects = scalar("SELECT count(*) FROM sqlite_schema");
        const int64_t ours =
            scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'outbox'");
        // Adding our table to some other program's database would change a file we do not own.
        if (ours == 0 && objects > 0)
            refuse(path_, "a SQLite database of another program (no outbox table)");
        if (ours == 0 && sqlite3_db_readonly(db, "main") == 1)
            refuse(path_, "holds no analytics outbox yet");
    }
    if (sqlite3_db_readonly(db, "main") == 1) return;

    if (!path_.empty()) {
        Stmt mode = prepare("PRAGMA journal_mode = WAL");
        if (sqlite3_step(mode.get()) != SQLITE_ROW ||
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0))) !=
                "wal")
            fail("cannot switch to WAL journal");
        // An event must survive the game being killed, but a power cut may cost the last few:
        // a full sync on every button press would stall the frame for nothing that matters.
        exec("PRAGMA synchronous = NORMAL");
    }
    exec("BEGIN IMMEDIATE");
    try {
        exec(kCreateSchema);
        exec("PRAGMA user_version = 1");
        exec("COMMIT");
    } catch (const AnalyticsOutboxError&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(db));
    insert_.reset(raw);
}

AnalyticsOutbox::Stmt AnalyticsOutbox::prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        fail(sqlite3_errmsg(db_.get()));
    }
    return Stmt(raw);
}

void AnalyticsOutbox::fail(std::string_view what) const {
    refuse(path_.empty() ? fs::path("(memory)") : path_, what);
}

std::int64_t AnalyticsOutbox::record(AnalyticsChannel channel, std::string_view name,
                                     std::optional<double> value,
                                     const std::optional<nlohmann::json>& data) {
    if (!insert_) fail(fmt::format("cannot record '{}': opened read-only", name));
    const Point now =
        clock_ ? clock_()
               : std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    const std::string stamp = formatTimestamp(now);
    const std::string_view channelText = toString(channel);
    const std::string dataText = data ? dumpJson(*data) : std::string();
    // A default-constructed string_view has no data pointer, which SQLite would bind as NULL.
    const char* nameText = name.data() ? name.data() : "";

    sqlite3_stmt* stmt = insert_.get();
    sqlite3_bind_text64(stmt, 1, stamp.data(), stamp.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(stmt, 2, channelText.data(), channelText.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
    sqlite3_bind_text64(stmt, 3, nameText, name.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value)
        sqlite3_bind_double(stmt, 4, *value);
    else
        sqlite3_bind_null(stmt, 4);
    if (data)
        sqlite3_bind_text64(stmt, 5, dataText.data(), dataText.size(), SQLITE_STATIC, SQLITE_UTF8);
    else
        sqlite3_bind_null(stmt, 5);

    const int rc = sqlite3_step(stmt);
    const std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) fail(fmt::format("cannot record '{}' ({})", name, reason));
    return sqlite3_last_insert_rowid(db_.get());
}

std::vector<AnalyticsEvent> AnalyticsOutbox::newest(std::size_t n) const {
    if (n == 0) return {};
    const auto limit =
        n > static_cast<std::size_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(n);
    return select(kSelectNewestFirst, limit);
}

std::vector<AnalyticsEvent> AnalyticsOutbox::events() const {
    return select(kSelectOldestFirst, std::nullopt);
}

std::size_t AnalyticsOutbox::count() const {
    Stmt stmt = prepare("SELECT count(*) FROM outbox");
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) fail(sqlite3_errmsg(db_.get()));
    return static_cast<std::size_t>(sqlite3_column_int64(stmt.get(), 0));
}

std::size_t AnalyticsOutbox::exportJsonLines(std::ostream& out) const {
    std::size_t lines = 0;
    for (const AnalyticsEvent& event : events()) {
        nlohmann::ordered_json line;
        line["id"] = event.id;
        line["timestamp"] = event.timestamp;
        line["channel"] = toString(event.channel);
        line["name"] = event.name;
        line["value"] = event.value ? nlohmann::ordered_json(*event.value) : nullptr;
        line["data"] = event.data ? nlohmann::ordered_json(*event.data) : nullptr;
        out << dumpJson(line) << '\n';
        ++lines;
    }
    return lines;
}

void AnalyticsOutbox::setClock(Clock clock) {
    clock_ = std::move(clock);
}

std::string AnalyticsOutbox::formatTimestamp(Point point) {
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(point);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss time{ms - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

std::vector<AnalyticsEvent> AnalyticsOutbox::select(const char* sql,
                                                    std::optional<std::int64_t> limit) const {
    Stmt stmt = prepare(sql);
    if (limit) sqlite3_bind_int64(stmt.get(), 1, *limit);
    std::vector<AnalyticsEvent> out;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = stmt.get();
        AnalyticsEvent event;
        event.id = sqlite3_column_int64(row, 0);
        event.timestamp = columnText(row, 1);
        const auto channel = analyticsChannelFromText(columnText(row, 2));
        if (!channel) fail(fmt::format("damaged (event {} has an unknown channel)", event.id));
        event.channel = *channel;
        event.name = columnText(row, 3);
        if (sqlite3_column_type(row, 4) != SQLITE_NULL) event.value = sqlite3_column_double(row, 4);
        if (sqlite3_column_type(row, 5) != SQLITE_NULL) {
            const std::string text = columnText(row, 5);
            nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            // Text that is no longer JSON (an edited file) is kept as a string, not dropped.
            event.data = parsed.is_discarded() ? nlohmann::json(text) : std::move(parsed);
        }
        out.push_back(std::move(event));
    }
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_.get()));
    return out;
}

}  // namespace ts
