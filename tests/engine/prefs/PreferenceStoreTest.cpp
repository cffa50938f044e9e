/*
 * Exercises PreferenceStore as a typed key-value store, in memory and on a SQLite file. The
 * parameterised fixture runs the same semantics on both back ends and, for the file, repeats
 * checks after closing and reopening. Several file tests compare snapshots of the folder taken
 * before and after an action, so an unwanted write or leftover file shows up even when the values
 * read back right. Tests of failed writes and sudden death use child processes, because a file
 * size limit or a SIGKILL would otherwise hit the test runner itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/StoreTestFiles.h"

namespace ts {
namespace {
namespace fs = std::filesystem;
using Type = PreferenceStore::Type;

// Plain == will not do: it calls 0.0 and -0.0 equal and a NaN unequal to itself, while the store
// has to keep sign bits and NaN payloads.
bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// ---------------------------------------------------------------------------------------------
// Semantics shared by both back ends; the file back end also checks everything after a relaunch.

enum class Backend { Memory, File };

class PreferenceStoreSemantics : public ::testing::TestWithParam<Backend> {
  protected:
    // The old store is closed before the new one opens; assigning directly would open the second
    // while the first was still alive. In memory there is nothing to reopen and the contents would
    // be lost, so the call does nothing.
    void relaunch() {
        if (GetParam() == Backend::Memory) return;
        store_.reset();
        store_ = open();
    }
    std::unique_ptr<PreferenceStore> open() {
        return GetParam() == Backend::Memory ? PreferenceStore::inMemory()
                                             : PreferenceStore::openFile(dir_.path() / "prefs.db");
    }

    // Must be declared before store_, whose initializer calls open() and uses this path. It is
    // also destroyed after store_, so it outlasts the open database.
    TempDir dir_;
    std::unique_ptr<PreferenceStore> store_ = open();
};

struct Entry {
    std::string key;
    // The order of the alternatives matters: expectEntry casts the index to Type, so they must
    // stand in the order of its enumerators.
    std::variant<int32_t, float, std::string> value;
};

const std::vector<Entry>& typedEntries() {
    // The keys probe mix-ups: names that differ in case or share a suffix, an empty key, one with
    // a NUL inside, non-ASCII text. Many values sit at the limits of their type. The explicit
    // lengths 10 and 3 are needed because a std::string made from the bare literal would stop at
    // the NUL.
    static const std::vector<Entry> entries = {
        {"chlevels", int32_t{3}},
        {"chlLevels", int32_t{7}},
        {"levels", int32_t{-1}},
        {"modelevels", int32_t{0}},
        {"NumberOfCoins", std::numeric_limits<int32_t>::max()},
        {"Gems", std::numeric_limits<int32_t>::min()},
        {"", int32_t{42}},
        {std::string("nul\0inside", 10), int32_t{9}},
        {"f.one", 1.0f},
        {"f.tenth", 0.1f},
        {"f.negzero", -0.0f},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.neginf", -std::numeric_limits<float>::infinity()},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.denormal", std::numeric_limits<float>::denorm_min()},
        {"f.nan", std::bit_cast<float>(uint32_t{0x7fc00001})},
        {"f.negnan", std::bit_cast<float>(uint32_t{0xffa5a5a5})},
        {"Scene", std::string("ChallangeMode")},
        {"s.empty", std::string()},
        {"s.utf8", std::string("Fahrrad \xc3\xa4\xe2\x82\xac\xf0\x9f\x9a\xb2")},
        {"s.nul", std::string("a\0b", 3)},
        {"s.sql", std::string("'); DROP TABLE prefs; --")},
        {"s.long", std::string(200000, 'x')},
        {"\xf0\x9f\x9a\xb2 key", std::string("value")},
    };
    return entries;
}

void writeEntry(PreferenceStore& store, const Entry& e) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // decltype(v) is a const reference, so without the decay neither comparison would
            // match and numbers would be passed to setString.
            if constexpr (std::is_same_v<T, int32_t>)
                store.setInt(e.key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.setFloat(e.key, v);
            else
                store.setString(e.key, v);
        },
        e.value);
}

void expectEntry(const PreferenceStore& store, const Entry& e) {
    SCOPED_TRACE("key '" + e.key + "'");
    ASSERT_TRUE(store.hasKey(e.key));
    ASSERT_EQ(store.typeOf(e.key), static_cast<Type>(e.value.index()));
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
        // 12345 is not among the stored numbers, so getting the default back instead of the value
        // cannot pass unnoticed.
        EXPECT_EQ(store.getInt(e.key, 12345), *i);
    }
    if (const auto* f = std::get_if<float>(&e.value)) {
        const float got = store.getFloat(e.key, 12345.f);
        EXPECT_TRUE(sameBits(got, *f))
            << std::bit_cast<uint32_t>(got) << " vs " << std::bit_cast<uint32_t>(*f);
    }
    if (const auto* s = std::get_if<std::string>(&e.value)) {
        EXPECT_EQ(store.getString(e.key, "def"), *s);
    }
}

TEST_P(PreferenceStoreSemantics, TypedValuesRoundTripBitExactUnderCaseSensitiveKeys) {
    // The entries are all written before the first is read, so a key that overwrote another one is
    // noticed.
    for (const Entry& e : typedEntries()) writeEntry(*store_, e);
    for (const Entry& e : typedEntries()) expectEntry(*store_, e);
    relaunch();
    for (const Entry& e : typedEntries()) expectEntry(*store_, e);
    EXPECT_FALSE(store_->hasKey("CHLEVELS"));
    // A key cut at its embedded NUL would turn up under this name.
    EXPECT_FALSE(store_->hasKey("nul"));
}

TEST_P(PreferenceStoreSemantics, MissingKeysReadAsTheGivenDefault) {
    EXPECT_EQ(store_->getInt("NumberOfCoins"), 0);
    EXPECT_EQ(store_->getInt("NumberOfCoins", -5), -5);
    EXPECT_EQ(store_->getFloat("volume"), 0.f);
    EXPECT_TRUE(sameBits(store_->getFloat("volume", -0.f), -0.f));
    EXPECT_EQ(store_->getString("Scene"), "");
    EXPECT_EQ(store_->getString("Scene", "LevelMode"), "LevelMode");
    EXPECT_FALSE(store_->hasKey("NumberOfCoins"));
    EXPECT_EQ(store_->typeOf("NumberOfCoins"), std::nullopt);
    // Reading must not create the key.
    relaunch();
    EXPECT_FALSE(store_->hasKey("NumberOfCoins"));
}

TEST_P(PreferenceStoreSemantics, ReadWithAnotherTypeGivesDefaultAndKeepsTheValue) {
    store_->setInt("SavedLevel", 4);
    store_->setFloat("volume", 0.5f);
    store_->setString("Scene", "LevelMode");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same run" : "after relaunch");
        // The defaults differ from the stored numbers: a store that converted the int 4 would
        // answer 4 here instead of 9.
        EXPECT_EQ(store_->getFloat("SavedLevel", 9.f), 9.f);
        EXPECT_EQ(store_->getString("SavedLevel", "d"), "d");
        EXPECT_EQ(store_->getInt("volume", 9), 9);
        EXPECT_EQ(store_->getString("volume", "d"), "d");
        EXPECT_EQ(store_->getInt("Scene", 9), 9);
        EXPECT_EQ(store_->getFloat("Scene", 9.f), 9.f);
        EXPECT_EQ(store_->getInt("SavedLevel"), 4);
        EXPECT_EQ(store_->getFloat("volume"), 0.5f);
        EXPECT_EQ(store_->getString("Scene"), "LevelMode");
        relaunch();
    }
}

TEST_P(PreferenceStoreSemantics, LastWriteWinsIncludingType) {
    store_->setInt("k", 1);
    store_->setString("k", "two");
    EXPECT_EQ(store_->typeOf("k"), Type::String);
    EXPECT_EQ(store_->getInt("k", -1), -1);
    store_->setFloat("k", 3.f);
    store_->setInt("k", 4);
    store_->setInt("k", 5);
    relaunch();
    EXPECT_EQ(store_->typeOf("k"), Type::Int);
    EXPECT_EQ(store_->getInt("k"), 5);
    EXPECT_EQ(store_->getString("k", "none"), "none");
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreSemantics,
                         ::testing::Values(Backend::Memory, Backend::File), [](const auto& test) {
                             return test.param == Backend::Memory ? "InMemory" : "File";
                         });

TEST(PreferenceStoreInMemory, HasNoPath) {
    EXPECT_TRUE(PreferenceStore::inMemory()->path().empty());
}

// ---------------------------------------------------------------------------------------------
// File back end.

TEST(PreferenceStoreFile, UnchangedWriteLeavesTheFilesUntouched) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    auto store = PreferenceStore::openFile(file);
    EXPECT_EQ(store->path(), file);
    store->setInt("coins", 50);
    store->setFloat("volume", -0.f);
    store->setFloat("nan", std::bit_cast<float>(uint32_t{0x7fc00001}));
    store->setString("Scene", "LevelMode");
    const auto rewriteAll = [&] {
        store->setInt("coins", 50);
        store->setFloat("volume", -0.f);
        store->setFloat("nan", std::bit_cast<float>(uint32_t{0x7fc00001}));
        store->setString("Scene", "LevelMode");
    };
    // The store stays open during these comparisons; closing it would fold the WAL into the main
    // file and change the snapshot by itself.
    const auto before = snapshot(dir.path());
    ASSERT_TRUE(before.count("prefs.db-wal")) << "writes are expected to go to the WAL";
    rewriteAll();
    EXPECT_EQ(snapshot(dir.path()), before);

    // Not even the write lock is taken: another program holding it neither delays nor fails these.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NO_THROW(rewriteAll());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // This connection wrote nothing and is not the last one on the file, so closing it triggers no
    // checkpoint that would alter the snapshot.
    sqlite3_close(other);
    EXPECT_EQ(snapshot(dir.path()), before);

    // Each of these differs from what is stored (type, sign bit, NaN payload), so each must write.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"same number, other type", [&] { store->setFloat("coins", 50.f); }},
        {"zero of the other sign", [&] { store->setFloat("volume", 0.f); }},
        {"other NaN payload",
         [&] { store->setFloat("nan", std::bit_cast<float>(uint32_t{0x7fc00002})); }},
        {"other text", [&] { store->setString("Scene", "ChallangeMode"); }},
    };
    for (const auto& [what, change] : changes) {
        // Taken anew for each change, since the one before has already altered the files. The zero
        // case shows why bits count: 0.f == -0.f, so a store comparing by value would skip that
        // write.
        const auto last = snapshot(dir.path());
        change();
        EXPECT_NE(snapshot(dir.path()), last) << what;
    }
}

struct AcceptedCase {
    const char* name;
    fs::path relative;
    std::function<void(const fs::path&)> prepare;
    std::map<std::string, int32_t> expected;  ///< entries the prepared file already holds
};

TEST(PreferenceStoreFile, OpensMissingEmptyAndHandMadeFiles) {
    const std::vector<AcceptedCase> cases = {
        {"missing folders", "a/b/c/prefs.db", [](const fs::path&) {}, {}},
        {"empty file", "prefs.db", [](const fs::path& f) { writeBytes(f, ""); }, {}},
        {"database without tables",
         "prefs.db",
         [](const fs::path& f) { rawSql(f, "CREATE TABLE t(x); DROP TABLE t; VACUUM;"); },
         {}},
        {"hand-made table, no version",
         "prefs.db",
         [](const fs::path& f) {
             // No user_version is set, so it reads as 0 and must still be accepted. Type 0 marks
             // an int, which lets getInt return 7 for Gems.
             rawSql(f,
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);"
                    "INSERT INTO prefs VALUES('Gems', 0, 7);");
         },
         {{"Gems", 7}}},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / c.relative;
        c.prepare(file);
        // The temporary store is destroyed at the end of the statement, so the next line opens a
        // closed file and has to read from disk.
        PreferenceStore::openFile(file)->setInt("SavedQuest", 2);
        const auto store = PreferenceStore::openFile(file);
        EXPECT_EQ(store->getInt("SavedQuest"), 2);
        for (const auto& [key, value] : c.expected) EXPECT_EQ(store->getInt(key), value) << key;
    }
}

TEST(PreferenceStoreFile, LeavesOnlyItsFileBehindWhenClosed) {
    TempDir dir;
    PreferenceStore::openFile(dir.path() / "prefs.db")->setInt("levels", 1);
    // The expected content is read from the file itself; what the comparison really checks is that
    // prefs.db has no companion left, such as a WAL.
    const std::map<std::string, std::string> expected = {
        {"prefs.db", readBytes(dir.path() / "prefs.db")}};
    EXPECT_EQ(snapshot(dir.path()), expected);
}

TEST(PreferenceStoreFile, RelativePathsWork) {
    TempDir dir;
    // The working directory is process-wide, so the destructor puts it back even when an exception
    // leaves the block; later tests would otherwise run inside the temporary folder. The member
    // previous is initialised before the constructor body changes the directory.
    struct WorkingDir {
        fs::path previous = fs::current_path();
        explicit WorkingDir(const fs::path& dir) { fs::current_path(dir); }
        ~WorkingDir() { fs::current_path(previous); }
    };
    {
        const WorkingDir inside(dir.path());
        // Would be read as URI options if handed to SQLite as written.
        PreferenceStore::openFile("file:prefs.db?mode=memory")->setInt("levels", 3);
        // An in-memory database would have died with the first store, so reading 3 shows that the
        // name was taken literally.
        EXPECT_EQ(PreferenceStore::openFile("file:prefs.db?mode=memory")->getInt("levels"), 3);
    }
    EXPECT_TRUE(fs::exists(dir.path() / "file:prefs.db?mode=memory"));
}

struct RefusedCase {
    const char* name;
    std::string reason;  ///< expected in the message
    std::function<fs::path(const fs::path& dir)>
        prepare;                    ///< builds the situation, returns the store path
    bool needsPermissions = false;  ///< permission bits do not stop root
};

// The fixed seed gives the same bytes on each run, so a case cannot pass or fail by chance.
std::string randomBytes(size_t n) {
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

/// A valid store spanning several pages, so that damage can be placed away from the header.
fs::path bigStore(const fs::path& dir) {
    const fs::path file = dir / "prefs.db";
    auto store = PreferenceStore::openFile(file);
    // 300 values of 100 bytes make at least 30,000 bytes, more than seven pages of 4096. The store
    // closes on return, so the rows are in prefs.db and not in a WAL when the caller edits its
    // bytes.
    for (int i = 0; i < 300; ++i)
        store->setString("item" + std::to_string(i), std::string(100, 'v'));
    return file;
}

const std::vector<RefusedCase>& refusedCases() {
    static const std::vector<RefusedCase> cases = {
        {"RandomBytes", "not a SQLite database",
         [](const fs::path& d) {
             writeBytes(d / "prefs.db", randomBytes(4096));
             return d / "prefs.db";
         }},
        {"TextFile", "not a SQLite database",
         [](const fs::path& d) {
             writeBytes(d / "prefs.db", "NumberOfCoins=50\nGems=3\n");
             return d / "prefs.db";
         }},
        {"TruncatedHeader", "not a SQLite database",
         [](const fs::path& d) {
             // The 16-byte signature and the page size 0x1000, or 4096, are right, but the
             // 100-byte header stops after 18 bytes, so a check of the signature alone would let
             // this through.
             writeBytes(d / "prefs.db", std::string("SQLite format 3\0\x10\x00", 18));
             return d / "prefs.db";
         }},
        {"NewerSchema", "newer schema",
         [](const fs::path& d) {
             rawSql(d / "prefs.db",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);"
                    "PRAGMA user_version = 2;");
             return d / "prefs.db";
         }},
        {"NewerSchemaOnlyInWal", "newer schema",
         [](const fs::path& d) {
             // The bump still sits in the WAL: the header says 0, and checkpointing it on our
             // way out would rewrite the refused file.
             rawSql(d / "prefs.db",
                    "PRAGMA journal_mode = WAL;"
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);"
                    "PRAGMA user_version = 2;",
                    false);
             return d / "prefs.db";
         }},
        {"ForeignDatabase", "another program",
         [](const fs::path& d) {
             // A database with tables but no prefs is refused, whereas one without any tables is
             // adopted in OpensMissingEmptyAndHandMadeFiles.
             rawSql(d / "prefs.db", "CREATE TABLE scores(name TEXT, points INTEGER);");
             return d / "prefs.db";
         }},
        {"DamagedPage", "damaged",
         [](const fs::path& d) {
             const fs::path file = bigStore(d);
             std::string bytes = readBytes(file);
             const std::string junk = randomBytes(4096);
             // Overwrites bytes 4096 to 8191 without changing the length. The header in front
             // stays valid, so the damage shows only once later pages are examined.
             bytes.replace(4096, junk.size(), junk);
             writeBytes(file, bytes);
             return file;
         }},
        {"UnknownValueType", "damaged (entry 'coins'",
         [](const fs::path& d) {
             PreferenceStore::openFile(d / "prefs.db")->setInt("coins", 5);
             // The type codes follow the variant in Entry, 0 to 2, so 7 names no type.
             rawSql(d / "prefs.db", "UPDATE prefs SET type = 7");
             return d / "prefs.db";
         }},
        {"IntOutOfRange", "damaged (entry 'coins'",
         [](const fs::path& d) {
             PreferenceStore::openFile(d / "prefs.db")->setInt("coins", 5);
             // 1 << 40 is 1,099,511,627,776. SQLite holds it as a 64-bit integer without
             // complaint, but it does not fit int32_t and must be refused rather than truncated.
             rawSql(d / "prefs.db", "UPDATE prefs SET value = 1 << 40");
             return d / "prefs.db";
         }},
        {"FloatOutOfRange", "damaged (entry 'speed'",
         [](const fs::path& d) {
             PreferenceStore::openFile(d / "prefs.db")->setFloat("speed", 1.5f);
             // 1e300 is an ordinary double to SQLite but far above the largest float, about
             // 3.4e38, so it cannot be narrowed to the declared type.
             rawSql(d / "prefs.db", "UPDATE prefs SET value = 1e300");
             return d / "prefs.db";
         }},
        {"TextWhereIntBelongs", "damaged (entry 'coins'",
         [](const fs::path& d) {
             PreferenceStore::openFile(d / "prefs.db")->setInt("coins", 5);
             rawSql(d / "prefs.db", "UPDATE prefs SET value = 'five'");
             return d / "prefs.db";
         }},
        {"HotJournal", "unfinished change",
         [](const fs::path& d) {
             // Another program dies mid-transaction in rollback mode, after pages spilled
             // into the file: only a replay of its journal makes the file consistent again.
             const fs::path file = d / "prefs.db";
             rawSql(file,
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);"
                    "PRAGMA user_version = 1;");
             inChild([&]() -> std::string {
                 sqlite3* db = nullptr;
                 sqlite3_open(file.c_str(), &db);
                 // With a cache of one page, inserting 2000 rows of 500 characters, about 1 MB,
                 // forces changed pages into the file before any commit. Leaving through _exit
                 // skips both rollback and close, so the journal stays behind.
                 sqlite3_exec(db,
                              "PRAGMA cache_size = 1; BEGIN;"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 2000) INSERT INTO prefs SELECT 'k' || i, 2, "
                              "printf('%.500c', 'x') FROM n;",
                              nullptr, nullptr, nullptr);
                 ::_exit(0);
             });
             return file;
         }},
        {"RowsOutOfKeyOrder", "damaged",
         [](const fs::path& d) {
             // A quick check passes this; a write of "NumberOfCoins" would then land beside the
             // old row, and the next launch would read the old value again.
             const fs::path file = d / "prefs.db";
             rawSql(file,
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                    "value NOT NULL) WITHOUT ROWID; PRAGMA user_version = 1;"
                    "INSERT INTO prefs VALUES('NumberOfCoins', 0, 120), ('Nz', 0, 1);");
             std::string bytes = readBytes(file);
             // Swapping Nz for Na keeps the length and so the page layout, but the order on disk
             // becomes NumberOfCoins, Na, although Na sorts first. A search that relies on the
             // order can then miss a row that is there.
             bytes.replace(bytes.rfind("Nz"), 2, "Na");
             writeBytes(file, bytes);
             return file;
         }},
        {"NewerWriteFormat", "newer SQLite file format",
         [](const fs::path& d) {
             // SQLite would open it read-only without a word, and every save would fail in play.
             PreferenceStore::openFile(d / "prefs.db")->setInt("coins", 5);
             std::string bytes = readBytes(d / "prefs.db");
             // Byte 18 of the header is the write version, for which SQLite knows 1 and 2. The
             // read version in byte 19 is left alone, so reading would still work.
             bytes[18] = 3;
             writeBytes(d / "prefs.db", bytes);
             return d / "prefs.db";
         }},
        {"TriggerOnThePrefsTable", "triggers",
         [](const fs::path& d) {
             PreferenceStore::openFile(d / "prefs.db")->setInt("coins", 5);
             // With this trigger an update of a preference would also insert into log, a side
             // effect the store does not control.
             rawSql(d / "prefs.db",
                    "CREATE TABLE log(x); CREATE TRIGGER t AFTER UPDATE ON prefs "
                    "BEGIN INSERT INTO log VALUES(1); END;");
             return d / "prefs.db";
         }},
        {"FolderInsteadOfFile", "folder",
         [](const fs::path& d) {
             fs::create_directory(d / "prefs.db");
             return d / "prefs.db";
         }},
        {"LinkToNothing", "does not exist",
         [](const fs::path& d) {
             // A new save made in the link's place would never reach where the link points.
             fs::create_symlink(d / "moved" / "prefs.db", d / "prefs.db");
             return d / "prefs.db";
         }},
        {"ParentIsAFile", "cannot create folder",
         [](const fs::path& d) {
             writeBytes(d / "data", "x");
             return d / "data" / "prefs.db";
         }},
        {"NoReadPermission", "cannot be read",
         [](const fs::path& d) {
             PreferenceStore::openFile(d / "prefs.db")->setInt("coins", 5);
             fs::permissions(d / "prefs.db", fs::perms::none);
             return d / "prefs.db";
         },
         true},
        {"FolderNotWritable", "cannot be written",
         [](const fs::path& d) {
             // SQLite itself would say "attempt to write a readonly database" of the file.
             PreferenceStore::openFile(d / "data" / "prefs.db")->setInt("coins", 5);
             // The file keeps its own write bit, but without write access to the folder no WAL can
             // be created beside it.
             fs::permissions(d / "data", fs::perms::owner_read | fs::perms::owner_exec);
             return d / "data" / "prefs.db";
         },
         true},
        {"NoWritePermission", "cannot be written",
         [](const fs::path& d) {
             PreferenceStore::openFile(d / "prefs.db")->setInt("coins", 5);
             fs::permissions(d / "prefs.db", fs::perms::owner_read);
             return d / "prefs.db";
         },
         true},
    };
    return cases;
}

// GoogleTest finds this overload by argument-dependent lookup when it prints the parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceStoreRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PreferenceStoreRefusal, NamesPathAndReasonAndLeavesEverythingAsItWas) {
    const RefusedCase& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not apply to root";
    TempDir dir;
    const fs::path file = c.prepare(dir.path());
    // Taken after prepare, so it holds the spoiled state including any WAL or journal. The
    // comparison at the end then shows that the refusal repaired, checkpointed and created
    // nothing.
    const auto before = snapshot(dir.path());
    try {
        PreferenceStore::openFile(file);
        FAIL() << "expected the file to be refused";
    } catch (const PreferenceStoreError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

// The row names become part of the test names, which allow only letters, digits and underscores;
// hence no spaces in them, unlike in AcceptedCase.
INSTANTIATE_TEST_SUITE_P(BadFiles, PreferenceStoreRefusal, ::testing::ValuesIn(refusedCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PreferenceStoreFile, WriteWaitsOutAnotherProgramHoldingTheLockForSeconds) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    auto store = PreferenceStore::openFile(file);
    store->setInt("NumberOfCoins", 100);

    // Another program (a backup, an inspecting tool) takes the write lock and keeps it 3 s.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    // Blocks until the other connection commits after about 3 s. It must not become an ASSERT:
    // returning early would destroy a joinable thread and end the whole process through
    // std::terminate.
    EXPECT_NO_THROW(store->setInt("NumberOfCoins", 150));
    holder.join();
    store.reset();
    EXPECT_EQ(PreferenceStore::openFile(file)->getInt("NumberOfCoins"), 150);
}

// ---------------------------------------------------------------------------------------------
// Failures and crashes; both need a child process (a file size limit, a SIGKILL).

TEST(PreferenceStoreFile, FailedWriteThrowsWithContextAndKeepsTheOldValue) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // The size limit applies to the whole process, so it is set in a child. The lambda reports by
    // text, and an empty string means success.
    const std::string report = inChild([&]() -> std::string {
        auto store = PreferenceStore::openFile(file);
        store->setInt("NumberOfCoins", 100);
        // Any write past the current WAL size now fails the way a full disk does.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit drops, to the present WAL size. The hard limit stays as it was, so
        // the process may raise the soft one again below without privileges. With SIGXFSZ ignored,
        // the write returns an error instead of killing the child.
        const rlimit tight{static_cast<rlim_t>(fs::file_size(file.string() + "-wal")),
                           limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tight);
        try {
            store->setInt("NumberOfCoins", 150);
            return "write past the size limit did not throw";
        } catch (const PreferenceStoreError& e) {
            const std::string message = e.what();
            if (message.find(file.string()) == std::string::npos ||
                message.find("NumberOfCoins") == std::string::npos)
                return "message lacks path or key: " + message;
        }
        // A value in memory may change only once its write has succeeded; otherwise callers would
        // see 150 until the next launch brought back 100.
        if (store->getInt("NumberOfCoins") != 100) return "cache claims the failed value";
        ::setrlimit(RLIMIT_FSIZE, &limit);
        store->setInt("NumberOfCoins", 200);  // the store stays usable once the disk recovers
        return "";
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(PreferenceStore::openFile(file)->getInt("NumberOfCoins"), 200);
}

TEST(PreferenceStoreFile, SurvivesSigkillWithEveryAcknowledgedWrite) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // The seed differs between runs to vary the kill points, and it goes into the trace so that
    // the same delays can be generated again after a failure.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int32_t floor = 0;  // the value can never go below what an earlier round acknowledged
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        bool killed = false;
        const std::string acks = killAfter(
            std::chrono::microseconds(delayUs(rng)),
            [&](int fd) {
                auto store = PreferenceStore::openFile(file);
                for (int32_t v = store->getInt("counter") + 1;; ++v) {
                    store->setInt("counter", v);
                    // Reported only after setInt has returned, so a number received by the parent
                    // stands for a finished write.
                    if (::write(fd, &v, sizeof v) != sizeof v) ::_exit(2);
                }
            },
            killed);
        ASSERT_TRUE(killed) << "the writer stopped by itself";
        // If the child was killed before its first report, what the earlier round established
        // still holds.
        int32_t acknowledged = floor;
        // Picks the last complete number. With 10 bytes received, 10 / 4 - 1 = 1, so bytes 4 to 7
        // are copied and the torn tail is ignored.
        if (acks.size() >= sizeof acknowledged)
            std::memcpy(&acknowledged,
                        acks.data() + (acks.size() / sizeof acknowledged - 1) * sizeof acknowledged,
                        sizeof acknowledged);

        std::unique_ptr<PreferenceStore> store;
        ASSERT_NO_THROW(store = PreferenceStore::openFile(file));
        const int32_t value = store->getInt("counter");
        // With reports up to 125, the file may hold 125, or 126 if the kill fell between setInt
        // and the report. A 124 would be a lost write.
        EXPECT_GE(value, acknowledged);
        // At most the one write that committed but was not yet reported.
        EXPECT_LE(value, acknowledged + 1);
        floor = value;
    }
    EXPECT_GT(floor, 0) << "no round got as far as a write, so the kills proved nothing";
}

TEST(PreferenceStoreFile, SurvivesSigkillWhileCreatingTheFile) {
    TempDir dir;
    // Kill points are spread over the time a first launch takes to create its file.
    const auto start = std::chrono::steady_clock::now();
    // Timed in a folder of its own that does not exist yet, so the measurement includes making it.
    PreferenceStore::openFile(dir.path() / "timing" / "prefs.db")->setInt("SavedLevel", 1);
    const auto createUs = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", creation takes " + std::to_string(createUs) +
                 " us");
    std::mt19937 rng(seed);
    // The range reaches a quarter beyond the measured time: 8000 us gives delays from 0 to 10000.
    // Kills can thus fall during creation as well as after the report.
    std::uniform_int_distribution<long> delayUs(0, createUs + createUs / 4);
    int acknowledgedRounds = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path file = dir.path() / ("launch" + std::to_string(round)) / "prefs.db";
        bool killed = false;
        const std::string acks = killAfter(
            std::chrono::microseconds(delayUs(rng)),
            [&](int fd) {
                PreferenceStore::openFile(file)->setInt("SavedLevel", 1);
                // After reporting, the child waits in pause until it is killed. If it ended by
                // itself, killed would be false and the test would stop there.
                if (::write(fd, "k", 1) != 1) ::_exit(2);
                ::pause();
            },
            killed);
        ASSERT_TRUE(killed) << "the first launch failed by itself";
        std::unique_ptr<PreferenceStore> store;
        ASSERT_NO_THROW(store = PreferenceStore::openFile(file));
        // Without a report the write may or may not have finished, so the value is demanded only
        // when one arrived.
        if (!acks.empty()) {
            ++acknowledgedRounds;
            EXPECT_EQ(store->getInt("SavedLevel"), 1);
        }
        // An open store may have a WAL beside its file, so it is closed before the folder is
        // listed.
        store.reset();
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"prefs.db"})
            << "an interrupted creation left files behind";
    }
    // Recorded for information only: depending on timing it can be 0 without failing the test.
    RecordProperty("acknowledged_rounds", acknowledgedRounds);
}

}  // namespace
}  // namespace ts
