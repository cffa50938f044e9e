/*
 * Checks the SQLite-backed event store: what it records, how it exports, and which files it
 * refuses to open. Events enter through record(), get ascending ids, and come back through
 * events(), newest() or exportJsonLines(). Tests of content use an in-memory store with a fixed
 * clock, so timestamps and whole export lines can be compared literally. Tests of files work in a
 * temporary folder and compare raw bytes and folder entries before and after, because opening or
 * exporting must not alter what is already there. A second, plain SQLite connection plays the part
 * of other programs that edit the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsOutbox.h"

namespace ts {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Point = AnalyticsOutbox::Point;

// 2026-03-01 09:30:00.250 in UTC; sys_days counts from the UTC epoch, so the machine's time zone
// has no influence.
constexpr Point kMorning =
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 9h + 30min + 250ms;

/// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        static int counter = 0;
        // The process id separates test processes running side by side, the counter separates
        // folders within one process, and the random part avoids leftovers of an earlier process
        // with the same id.
        path_ = fs::temp_directory_path() /
                ("trailspin-analytics-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Reads in binary mode so that comparisons cover the exact bytes of a database file. A
// default-constructed iterator marks the end of the stream.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Runs `sql` on `file` through a connection of its own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing the last connection to a WAL database moves its changes into the main file and
    // removes the side files, so tests can go on to read or count a single file.
    sqlite3_close(db);
}

/// An outbox file holding `n` events of long names, closed again.
void recordMany(const fs::path& file, int n) {
    // The outbox closes when this function returns. The names of over 100 characters make the
    // table span many pages: 300 events hold more than 30,000 bytes of names alone.
    auto outbox = AnalyticsOutbox::openFile(file);
    for (int i = 0; i < n; ++i)
        outbox->record(AnalyticsChannel::Sdk, std::string(100, 'x') + std::to_string(i));
}

// Gives every event the same timestamp, so any order the tests see comes from insertion and not
// from time.
std::unique_ptr<AnalyticsOutbox> clockedInMemory() {
    auto outbox = AnalyticsOutbox::inMemory();
    outbox->setClock([] { return kMorning; });
    return outbox;
}

TEST(AnalyticsOutbox, EventsKeepChannelTimestampValueAndData) {
    auto outbox = clockedInMemory();
    // A value of 0.0 is recorded here and none for the later events; the two must stay distinct
    // when read back.
    const auto first =
        outbox->record(AnalyticsChannel::Sdk, "UI: MainMenu Scene: Settings: Opens", 0.0);
    const auto second = outbox->record(AnalyticsChannel::Service, "RewardedAd", std::nullopt,
                                       nlohmann::json{{"MainMenu", "Get Coins"}});
    const auto third = outbox->record(AnalyticsChannel::Sdk, "LevelMode:3:Started");
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    const std::vector<AnalyticsEvent> events = outbox->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].channel, AnalyticsChannel::Sdk);
    EXPECT_EQ(events[0].name, "UI: MainMenu Scene: Settings: Opens");
    EXPECT_EQ(events[0].value, 0.0);
    EXPECT_EQ(events[0].data, std::nullopt);
    EXPECT_EQ(events[0].timestamp, "2026-03-01T09:30:00.250Z");
    EXPECT_EQ(events[1].channel, AnalyticsChannel::Service);
    EXPECT_EQ(events[1].value, std::nullopt);
    EXPECT_EQ(events[1].data, (nlohmann::json{{"MainMenu", "Get Coins"}}));
    EXPECT_EQ(events[2].value, std::nullopt);
    EXPECT_EQ(outbox->count(), 3u);
}

TEST(AnalyticsOutbox, NewestComeFirst) {
    auto outbox = clockedInMemory();
    for (const char* name : {"a", "b", "c", "d"}) outbox->record(AnalyticsChannel::Sdk, name);
    const auto names = [](const std::vector<AnalyticsEvent>& events) {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    };
    // All four events carry the same timestamp, so the order has to come from insertion. A limit
    // above the count returns everything, and a limit of 0 returns nothing.
    EXPECT_EQ(names(outbox->newest(2)), (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(names(outbox->newest(10)), (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_TRUE(outbox->newest(0).empty());
}

TEST(AnalyticsOutbox, TimestampsAreIsoUtcWithMilliseconds) {
    // Covers the epoch with all fields padded, a time whose extra 123 microseconds vanish below
    // the millisecond, and the last millisecond of a leap day, which must not roll over into the
    // next day.
    const std::vector<std::pair<Point, std::string>> cases = {
        {Point{}, "1970-01-01T00:00:00.000Z"},
        {kMorning + 123us, "2026-03-01T09:30:00.250Z"},
        {std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + 23h + 59min + 59s + 999ms,
         "2024-02-29T23:59:59.999Z"},
    };
    for (const auto& [point, text] : cases)
        EXPECT_EQ(AnalyticsOutbox::formatTimestamp(point), text);
}

TEST(AnalyticsOutbox, ExportWritesOneJsonObjectPerLine) {
    auto outbox = clockedInMemory();
    outbox->record(AnalyticsChannel::Sdk, "LevelMode:3:Failed:Timeout");
    outbox->record(AnalyticsChannel::Sdk, "UI: MainMenu Scene: Main Scene: Back_ButtonClick", 0.0);
    outbox->record(AnalyticsChannel::Service, "RewardedAd", std::nullopt,
                   nlohmann::json{{"MainMenu", "Get Coins"}});
    std::ostringstream out;
    EXPECT_EQ(outbox->exportJsonLines(out), 3u);
    // Compares the whole text, which fixes the key order, the explicit null for a missing value or
    // data, and 0.0 keeping its decimal. The line breaks stand in separate literals because a raw
    // string would not turn \n into one.
    EXPECT_EQ(
        out.str(),
        R"({"id":1,"timestamp":"2026-03-01T09:30:00.250Z","channel":"sdk","name":"LevelMode:3:Failed:Timeout","value":null,"data":null})"
        "\n"
        R"({"id":2,"timestamp":"2026-03-01T09:30:00.250Z","channel":"sdk","name":"UI: MainMenu Scene: Main Scene: Back_ButtonClick","value":0.0,"data":null})"
        "\n"
        R"({"id":3,"timestamp":"2026-03-01T09:30:00.250Z","channel":"service","name":"RewardedAd","value":null,"data":{"MainMenu":"Get Coins"}})"
        "\n");
}

TEST(AnalyticsOutbox, NamesAreStoredVerbatim) {
    // Names that would break if they were pasted into SQL, read as patterns or bind parameters, or
    // cut at a NUL. The name with the NUL states its length of 10, since a plain literal would end
    // after "nul".
    const std::vector<std::string> names = {
        "Robert'); DROP TABLE outbox;--",
        R"(say "hi" \ to 'all')",
        "100% _of_ *everything* ?1 :name @x $y",
        "Zürich \xe2\x98\x83",
        std::string("nul\0inside", 10),
        std::string(10000, 'x'),
        "",
    };
    auto outbox = clockedInMemory();
    for (const auto& name : names) outbox->record(AnalyticsChannel::Service, name);
    const auto events = outbox->events();
    ASSERT_EQ(events.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(events[i].name, names[i]) << i;
    std::ostringstream out;
    EXPECT_EQ(outbox->exportJsonLines(out), names.size());
    // Reads the export back line by line: quotes and control characters must be escaped so that
    // each event stays one parseable line.
    std::istringstream lines(out.str());
    std::string line;
    for (std::size_t i = 0; std::getline(lines, line); ++i)
        EXPECT_EQ(nlohmann::json::parse(line).at("name"), names[i]) << i;
}

TEST(AnalyticsOutbox, BytesThatAreNotTextStillExport) {
    auto outbox = clockedInMemory();
    // These two bytes cannot occur in UTF-8, and the JSON library by default throws when it writes
    // such a string. The export must still yield valid JSON, while the stored name keeps its
    // original bytes.
    outbox->record(AnalyticsChannel::Sdk, "bad \xff\xfe bytes");
    std::ostringstream out;
    EXPECT_EQ(outbox->exportJsonLines(out), 1u);
    EXPECT_FALSE(nlohmann::json::parse(out.str(), nullptr, false).is_discarded());
    EXPECT_EQ(outbox->events()[0].name, "bad \xff\xfe bytes") << "stored as given";
}

TEST(AnalyticsOutbox, EventsSurviveReopeningTheFile) {
    TempDir dir;
    // The two folders in between do not exist yet, so opening the file has to create them.
    const fs::path file = dir.path() / "deep" / "data" / AnalyticsOutbox::kFileName;
    {
        // The inner scope closes this outbox before the file is opened again, so the later reads
        // come from disk.
        auto outbox = AnalyticsOutbox::openFile(file);
        // 1.5 has an exact binary form, so the value survives the step from float to double and
        // can be compared with ==. The empty object on the next event must come back as an object,
        // not as missing data.
        outbox->record(AnalyticsChannel::Sdk, "first", 1.5f);
        outbox->record(AnalyticsChannel::Service, "second", std::nullopt, nlohmann::json::object());
    }
    auto outbox = AnalyticsOutbox::openFile(file);
    EXPECT_EQ(outbox->path(), file);
    const auto third = outbox->record(AnalyticsChannel::Sdk, "third");
    // Ids continue from what the file already holds instead of starting again at 1.
    EXPECT_EQ(third, 3);
    const auto events = outbox->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "first");
    EXPECT_EQ(events[0].value, 1.5);
    EXPECT_EQ(events[1].data, nlohmann::json::object());

    sqlite3* db = nullptr;
    // WAL mode is stored in the database file, so a separate connection can report it. The text
    // belongs to the statement and must be read before the finalize, which in turn has to come
    // before the close.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(AnalyticsOutbox, ReadOnlyOpeningReadsButNeverWrites) {
    TempDir dir;
    const fs::path file = dir.path() / AnalyticsOutbox::kFileName;
    // There is no file yet, and a reader must fail instead of making an empty outbox.
    EXPECT_THROW(AnalyticsOutbox::openFile(file, AnalyticsOutbox::Access::ReadOnly),
                 AnalyticsOutboxError);
    EXPECT_FALSE(fs::exists(file)) << "a read-only open creates nothing";
    // The temporary outbox is closed at the end of this statement, before the reader opens the
    // file.
    AnalyticsOutbox::openFile(file)->record(AnalyticsChannel::Sdk, "kept");

    auto reader = AnalyticsOutbox::openFile(file, AnalyticsOutbox::Access::ReadOnly);
    std::ostringstream out;
    EXPECT_EQ(reader->exportJsonLines(out), 1u);
    // Written as try and catch because the message is checked too: it has to name the file.
    try {
        reader->record(AnalyticsChannel::Sdk, "more");
        ADD_FAILURE() << "recorded through a read-only outbox";
    } catch (const AnalyticsOutboxError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(reader->count(), 1u);
}

// Each case builds a file that must be refused, with a piece of the message that tells the reason.
// Every file is tried for writing and, except for the write-format case, for reading, and must
// come through both unchanged.
TEST(AnalyticsOutbox, FilesThatAreNoOutboxAreRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a text file", [](const fs::path& f) { std::ofstream(f) << "hello, not a database\n"; },
         "not a SQLite database"},
        {"another program's database",
         [](const fs::path& f) { runSql(f, "PRAGMA journal_mode=WAL; CREATE TABLE scores(x)"); },
         "another program"},
        {"a newer layout",
         [](const fs::path& f) { runSql(f, "CREATE TABLE outbox(id); PRAGMA user_version = 7"); },
         "newer layout"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "is a folder"},
        {"damaged pages behind an intact header",
         [](const fs::path& f) {
             // 300 events fill enough pages for the damage to land inside the data. The overwrite
             // starts at byte 12,488 and replaces 300 bytes with 300 others, so the file size and
             // the header stay intact and the file still looks like a database at first.
             recordMany(f, 300);
             std::string bytes = readAll(f);
             bytes.replace(3 * 4096 + 200, 300, std::string(300, '\xab'));
             std::ofstream(f, std::ios::binary) << bytes;
         },
         "damaged"},
        {"an outbox of other columns",
         [](const fs::path& f) {
             // The version number alone does not give this file away, so the refusal has to come
             // from looking at the columns themselves.
             runSql(f,
                    "PRAGMA journal_mode=WAL; CREATE TABLE outbox(id INTEGER PRIMARY KEY, what);"
                    "INSERT INTO outbox(what) VALUES('x'); PRAGMA user_version = 1");
         },
         "another layout"},
        {"an outbox whose rule names a missing column",
         [](const fs::path& f) {
             // SQLite makes no such table itself; an edited (or damaged) schema holds one, and
             // every event would then fail to be recorded.
             recordMany(f, 1);
             // With writable_schema on, the stored table definition can be edited as text, which
             // leaves a CHECK rule that refers to a column the table does not have.
             runSql(f,
                    "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
                    "'CHECK(channel', 'CHECK(chanel') WHERE name = 'outbox'");
         },
         "another layout"},
        {"an event of no known channel",
         [](const fs::path& f) {
             recordMany(f, 2);
             // Switching the constraints off lets the update store a channel that the table's own
             // CHECK would reject. "ser" is only the beginning of "service" and must not be taken
             // for it.
             runSql(f, "PRAGMA ignore_check_constraints = 1; UPDATE outbox SET channel = 'ser'");
         },
         "damaged"},
        {"a newer SQLite write format",
         [](const fs::path& f) {
             recordMany(f, 2);
             std::string bytes = readAll(f);
             // Byte 18 of an SQLite header is the write version, where 1 means rollback journal
             // and 2 means WAL. The read version in the next byte is left alone, so the file stays
             // readable but not writable.
             bytes[18] = 3;
             std::ofstream(f, std::ios::binary) << bytes;
         },
         "newer SQLite file format"},
    };
    for (const Case& c : cases) {
        for (const auto access :
             {AnalyticsOutbox::Access::ReadWrite, AnalyticsOutbox::Access::ReadOnly}) {
            const bool reading = access == AnalyticsOutbox::Access::ReadOnly;
            // Only the game is held to the write format: the export can still read such a file.
            if (reading && c.reason == std::string_view("newer SQLite file format")) continue;
            SCOPED_TRACE(std::string(c.name) + (reading ? ", for the export" : ", for the game"));
            TempDir dir;
            const fs::path file = dir.path() / AnalyticsOutbox::kFileName;
            c.make(file);
            // In the folder case there are no bytes to compare, so this stays empty and only the
            // entry count is checked.
            const auto before = fs::is_regular_file(file) ? readAll(file) : std::string();
            const auto entriesBefore = std::distance(fs::directory_iterator(dir.path()), {});
            try {
                // Opening and exporting stand in one expression because damage may show up at
                // either step, and an error from either one counts as a refusal.
                AnalyticsOutbox::openFile(file, access)->exportJsonLines(std::cout);
                ADD_FAILURE() << "opened";
            } catch (const AnalyticsOutboxError& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find(file.string()), std::string::npos) << message;
                EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            }
            if (fs::is_regular_file(file)) {
                EXPECT_EQ(readAll(file), before) << "not a byte changed";
            }
            // Counts the folder's entries to catch -wal, -shm or journal files that a failed
            // opening could leave beside the database.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), entriesBefore)
                << "no side files left behind";
        }
    }
}

TEST(AnalyticsOutbox, ExportLeavesTheFolderExactlyAsItWas) {
    TempDir dir;
    const fs::path file = dir.path() / AnalyticsOutbox::kFileName;
    recordMany(file, 3);
    const std::string before = readAll(file);
    // Recording has finished and closed the file, so the database stands alone before the export
    // begins.
    ASSERT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
    std::ostringstream out;
    // Reading a WAL database normally creates side files next to it; the read-only export has to
    // manage without them. The temporary outbox is closed before the checks below.
    EXPECT_EQ(
        AnalyticsOutbox::openFile(file, AnalyticsOutbox::Access::ReadOnly)->exportJsonLines(out),
        3u);
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << "no -wal or -shm";
}

TEST(AnalyticsOutbox, AnOutboxInShapeIsNotWrittenByOpeningIt) {
    TempDir dir;
    const fs::path file = dir.path() / AnalyticsOutbox::kFileName;
    recordMany(file, 3);
    const std::string before = readAll(file);
    // Opens for writing and closes again without recording. Setting up the layout or the version
    // once more on each opening would alter the file's bytes and fail the comparison.
    AnalyticsOutbox::openFile(file).reset();
    EXPECT_EQ(readAll(file), before) << "the change counter moves only with events";
}

TEST(AnalyticsOutbox, DataThatIsNoLongerJsonIsKeptAsText) {
    TempDir dir;
    const fs::path file = dir.path() / AnalyticsOutbox::kFileName;
    AnalyticsOutbox::openFile(file)->record(AnalyticsChannel::Service, "edited");
    // Puts text that is not JSON where the event had no data, through a connection of its own
    // after the outbox has closed.
    runSql(file, "UPDATE outbox SET data = '{broken'");
    auto outbox = AnalyticsOutbox::openFile(file);
    // The unparseable text comes back as a JSON string instead of an error, so one edited row does
    // not block reading or exporting the rest.
    EXPECT_EQ(outbox->events().at(0).data, nlohmann::json("{broken"));
    std::ostringstream out;
    EXPECT_EQ(outbox->exportJsonLines(out), 1u);
}

}  // namespace
}  // namespace ts
