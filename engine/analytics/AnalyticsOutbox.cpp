#include "engine/analytics/AnalyticsOutbox.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/StoreFiles.h"

namespace ts {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

#define TS_OUTBOX_TABLE                                            \
    "outbox("                                                      \
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "                       \
    "timestamp TEXT NOT NULL, "                                    \
    "channel TEXT NOT NULL CHECK(channel IN ('sdk', 'service')), " \
    "name TEXT NOT NULL, "                                         \
    "value REAL, "                                                 \
    "data TEXT)"
constexpr const char* kCreateSchema = "CREATE TABLE IF NOT EXISTS " TS_OUTBOX_TABLE;
// Every object of an outbox, as SQLite keeps their definitions once made.
constexpr std::string_view kStoredSchema =
    "table outbox CREATE TABLE " TS_OUTBOX_TABLE
    "\ntable sqlite_sequence CREATE TABLE sqlite_sequence(name,seq)";
#undef TS_OUTBOX_TABLE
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
    std::array<unsigned char, 20> header{};
    const size_t got = std::fread(header.data(), 1, header.size(), in.get());
    if (got == 0 && !std::ferror(in.get())) return;  // SQLite takes an empty file as empty database
    if (got < header.size() ||
        std::memcmp(header.data(), kSqliteMagic.data(), kSqliteMagic.size()) != 0)
        refuse(file, "not a SQLite database");
    // A write format above 2 makes SQLite open the file read-only without a word.
    if (header[18] > 2)
        refuse(file, fmt::format("written in a newer SQLite file format ({})", header[18]));
}

}  // namespace

// Opening a WAL-mode file leaves -wal/-shm beside it even when only reading; a refused file must
// look as it did, so whatever we added goes again.
struct AnalyticsOutbox::SideFiles {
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

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const noexcept { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

std::string uriPath(const fs::path& absolute) {
    std::string out;
    for (const char ch : absolute.string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// A reading connection that adds no file beside the outbox. With no -wal there, everything is
// in the main file and SQLite may take it as unchanging ("immutable"), which needs no -shm
// either; a -wal there holds events still to be folded in, and reading them needs the shared
// index, which SQLite makes when it is missing (the caller takes it back).
Db openForReading(const fs::path& file, const fs::path& sqlPath) {
    std::error_code ec;
    const bool walThere = fs::exists(sqlPath.string() + "-wal", ec);
    const std::string name =
        walThere ? sqlPath.string() : "file:" + uriPath(sqlPath) + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        name.c_str(), &raw, SQLITE_OPEN_READONLY | (walThere ? 0 : SQLITE_OPEN_URI), nullptr);
    Db db(raw);
    if (rc != SQLITE_OK)
        refuse(file, fmt::format("cannot be opened ({})",
                                 raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    return db;
}

struct Layout {
    bool hasOutbox = false;
    int64_t version = 0;
};

// Everything a write would rely on, checked before the first one: a file that fails any of it
// is left exactly as it was found.
Layout checkLayout(sqlite3* db, const fs::path& file) {
    const auto text = [&](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        std::string result;
        int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
                if (const unsigned char* t = sqlite3_column_text(raw, 0))
                    result += std::string(reinterpret_cast<const char*>(t)) + ",";
            }
        }
        sqlite3_finalize(raw);
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_extended_errcode(db) & 0xff;
            refuse(file, fmt::format("{} ({})",
                                     code == SQLITE_CORRUPT  ? "damaged"
                                     : code == SQLITE_NOTADB ? "not a SQLite database"
                                                             : "cannot be read",
                                     sqlite3_errmsg(db)));
        }
        if (!result.empty()) result.pop_back();
        return result;
    };
    const std::string check = text("PRAGMA integrity_check(1)");
    if (check != "ok") {
        std::string oneLine = check;  // SQLite's report starts with a line of its own
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        refuse(file, fmt::format("damaged ({})", oneLine));
    }
    Layout found;
    found.version = std::stoll(text("PRAGMA user_version"));
    if (found.version > kSchemaVersion || found.version < 0)
        refuse(file, fmt::format("newer layout (version {}; this build reads up to version {})",
                                 found.version, kSchemaVersion));
    const std::string columns = text("SELECT name FROM pragma_table_info('outbox')");
    found.hasOutbox = !columns.empty();
    // Adding our table to some other program's database would change a file we do not own.
    if (!found.hasOutbox && text("SELECT count(*) FROM sqlite_schema") != "0")
        refuse(file, "a SQLite database of another program (no outbox table)");
    if (found.hasOutbox && columns != "id,timestamp,channel,name,value,data")
        refuse(file, fmt::format("an outbox of another layout (columns {})", columns));
    // Anything beside the tables as this build makes them (a changed rule, a trigger, an index)
    // could make a later write fail, or do something else besides.
    if (found.hasOutbox &&
        text("SELECT group_concat(type || ' ' || name || ' ' || sql, char(10)) FROM "
             "(SELECT * FROM sqlite_schema ORDER BY name)") != kStoredSchema)
        refuse(file, "an outbox of another layout (its tables differ from this build's)");
    // A reading connection skips the table's own CHECK and NOT NULL rules in the check above,
    // and an event the export cannot read would make every later export fail.
    if (found.hasOutbox &&
        text("SELECT count(*) FROM outbox WHERE channel NOT IN ('sdk', 'service') OR "
             "typeof(timestamp) != 'text' OR typeof(name) != 'text'") != "0")
        refuse(file, "damaged (events without a known channel, a timestamp or a name)");
    return found;
}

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
    if (const auto why = storefiles::refusalOfPath(sqlPath)) refuse(file, *why);
    const bool fresh = !fs::exists(sqlPath, ec);
    const bool readOnly = access == Access::ReadOnly;
    if (fresh && readOnly) refuse(file, "does not exist (no analytics recorded there yet)");
    if (!readOnly)
        if (const auto why = storefiles::unwritableFolder(sqlPath)) refuse(file, *why);
    const bool empty = !fresh && fs::file_size(sqlPath, ec) == 0 && !ec;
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
        Layout found;
        if (readOnly) {
            outbox->db_.reset(openForReading(file, sqlPath).release());
            found = checkLayout(outbox->db_.get(), file);
            if (!found.hasOutbox) refuse(file, "holds no analytics outbox yet");
            outbox->readingSideFiles_ = std::make_unique<SideFiles>(sideFiles);
            return outbox;
        }
        if (!fresh && !empty) found = checkLayout(openForReading(file, sqlPath).get(), file);
        sideFiles.removeCreated();  // the check's own; the game's connection makes its own

        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(sqlPath.c_str(), &raw,
                            SQLITE_OPEN_READWRITE | (fresh ? SQLITE_OPEN_CREATE : 0), nullptr);
        outbox->db_.reset(raw);
        if (rc != SQLITE_OK)
            refuse(file, fmt::format("cannot be opened ({})",
                                     raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        if (sqlite3_db_readonly(raw, "main") == 1) refuse(file, "cannot be written (read-only)");
        sqlite3_busy_timeout(raw, storefiles::kBusyWaitMs);
        outbox->prepareSchema(!found.hasOutbox || found.version < kSchemaVersion);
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

AnalyticsOutbox::~AnalyticsOutbox() {
    if (!readingSideFiles_) return;
    insert_.reset();
    db_.reset();
    // Only while no game has the folder: a running game shares the index and needs it.
    if (DataFolderLock::isFree(fs::absolute(path_).parent_path()))
        readingSideFiles_->removeCreated();
}

void AnalyticsOutbox::prepareSchema(bool createTable) {
    sqlite3* db = db_.get();
    const auto exec = [&](const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string reason = error ? error : "unknown error";
            sqlite3_free(error);
            fail(reason);
        }
    };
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
    // An outbox already in shape is not written at open: its bytes change only with events.
    if (createTable) {
        exec("BEGIN IMMEDIATE");
        try {
            exec(kCreateSchema);
            exec("PRAGMA user_version = 1");
            exec("COMMIT");
        } catch (const AnalyticsOutboxError&) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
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

    const int rc = storefiles::stepWaitingOutLocks(db_.get(), stmt);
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
