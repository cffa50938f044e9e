/*
 * Writes ride records to a SQLite file in a temporary folder and checks what a later open of the
 * same file gives back. The plain tests close one store and open another, the parameterised ones
 * spoil a file and expect a refusal, and the last one kills a writing process again and again.
 * They share one key and one record builder, so an expected record is rebuilt from its inputs
 * rather than remembered.
 */
#include "engine/records/RecordStore.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/StoreTestFiles.h"

namespace ts {
namespace {

const RecordKey kLevel3{"LevelMode", 3, "00c0ffee00c0ffee"};

// The ride holds a zero byte at index 6, so its length is passed explicitly: 15 takes in the 14
// written characters and the literal's closing zero. Code that treated the ride as a C string
// would cut it to "TSRIDE" and fail the comparisons.
RideRecord record(std::int64_t steps, int completions = 1) {
    RideRecord r;
    r.bestSteps = steps;
    r.medal = 2;
    r.bestStunts = 4;
    r.completions = completions;
    r.ride = std::string("TSRIDE\0\x01 bytes", 15);
    return r;
}

TEST(RecordStore, RecordsSurviveARelaunchBitForBit) {
    TempDir dir;
    const fs::path file = dir.path() / RecordStore::kFileName;
    {
        // The braces destroy this store before the file is opened again, so the checks below read
        // what reached the disk.
        auto store = RecordStore::openFile(file);
        EXPECT_EQ(store->find(kLevel3), nullptr);
        store->put(kLevel3, record(900));
        // Same key as the line before: the later record must win, 850 steps with 2 completions.
        store->put(kLevel3, record(850, 2));
        // Differs from kLevel3 in the mode alone, so a key that ignored the mode would overwrite
        // the record above.
        store->put({"ChallangeMode", 3, kLevel3.course}, record(1200));
    }
    auto store = RecordStore::openFile(file);
    ASSERT_NE(store->find(kLevel3), nullptr);
    EXPECT_EQ(*store->find(kLevel3), record(850, 2));
    EXPECT_EQ(store->find({"ChallangeMode", 3, kLevel3.course})->bestSteps, 1200);
    EXPECT_EQ(store->find({"LevelMode", 4, kLevel3.course}), nullptr);
}

TEST(RecordStore, AnotherCourseOfTheLevelIsSetAsideNotReplaced) {
    TempDir dir;
    const fs::path file = dir.path() / RecordStore::kFileName;
    RecordKey changed = kLevel3;
    changed.course = "0123456789abcdef";
    {
        auto store = RecordStore::openFile(file);
        store->put(kLevel3, record(900));
        EXPECT_EQ(store->find(changed), nullptr);
        // The count covers records of the same mode and level under another course: the 900 record
        // counts against `changed`, but not against its own course.
        EXPECT_EQ(store->setAside(changed), 1);
        EXPECT_EQ(store->setAside(kLevel3), 0);
        store->put(changed, record(1500));
    }
    auto store = RecordStore::openFile(file);
    EXPECT_EQ(store->find(changed)->bestSteps, 1500);
    EXPECT_EQ(store->find(kLevel3)->bestSteps, 900) << "the old course's record is kept aside";
    EXPECT_EQ(store->setAside({"LevelMode", 2, kLevel3.course}), 0);
}

// A way to spoil a file and a part of the message its refusal must carry.
struct RefusedRecords {
    const char* name;
    std::string reason;
    std::function<void(const fs::path& file)> prepare;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const RefusedRecords& c, std::ostream* out) {
    *out << c.name;
}

std::vector<RefusedRecords> refusedRecordFiles() {
    return {
        {"TextFile", "not a SQLite database",
         [](const fs::path& f) { writeBytes(f, "best=12.5\n"); }},
        {"PreferenceFile", "another program (no records table)",
         [](const fs::path& f) { PreferenceStore::openFile(f)->setInt("NumberOfCoins", 5); }},
        {"NewerSchema", "newer schema",
         [](const fs::path& f) {
             // The temporary store is destroyed at the end of this statement, so the SQL below
             // runs with no other connection open.
             RecordStore::openFile(f)->put(kLevel3, record(900));
             rawSql(f, "PRAGMA user_version = 9");
         }},
        {"RecordOutOfRange", "damaged (the record of LevelMode:3",
         [](const fs::path& f) {
             RecordStore::openFile(f)->put(kLevel3, record(900));
             // Plain SQL changes the stored value without going through put, so the bad medal is
             // first met on opening.
             rawSql(f, "UPDATE records SET medal = 7");
         }},
        {"StepsAsText", "damaged (the record of LevelMode:3",
         [](const fs::path& f) {
             RecordStore::openFile(f)->put(kLevel3, record(900));
             rawSql(f, "UPDATE records SET best_steps = 'fast'");
         }},
        {"DamagedPage", "damaged",
         [](const fs::path& f) {
             {
                 // Forty rides of 3000 bytes take the file well past byte 12288, the end of the
                 // range overwritten below. The store closes before the bytes are read.
                 auto store = RecordStore::openFile(f);
                 for (int level = 0; level < 40; ++level)
                     store->put({"LevelMode", level, kLevel3.course},
                                [] {
                                    RideRecord r = record(900);
                                    r.ride.assign(3000, 'p');
                                    return r;
                                }());
             }
             std::string bytes = readBytes(f);
             bytes.replace(8192, 4096, std::string(4096, '\x5a'));
             writeBytes(f, bytes);
         }},
    };
}

class RecordStoreRefusal : public ::testing::TestWithParam<RefusedRecords> {};

TEST_P(RecordStoreRefusal, NamesPathAndReasonAndLeavesTheFolderAsItWas) {
    TempDir dir;
    const fs::path file = dir.path() / RecordStore::kFileName;
    GetParam().prepare(file);
    // Taken after the file is spoilt, so a refusal that rewrites it, or leaves a new journal
    // beside it, shows up as a difference.
    const auto before = snapshot(dir.path());
    try {
        RecordStore::openFile(file);
        FAIL() << "expected the file to be refused";
    } catch (const RecordStoreError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

// The lambda's result ends the test's name, so case names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BadFiles, RecordStoreRefusal, ::testing::ValuesIn(refusedRecordFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordStore, SigkillWhileWritingLosesNoAcknowledgedRecord) {
    TempDir dir;
    const fs::path file = dir.path() / RecordStore::kFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    // Completions found on disk after the previous round; later rounds may never fall below it.
    int floor = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        bool killed = false;
        const std::string acks = killAfter(
            std::chrono::microseconds(delayUs(rng)),
            [&](int fd) {
                // Opened inside the child because a SQLite connection must not be carried across a
                // fork. The parent's store is destroyed at the end of each round, before the next
                // fork.
                auto store = RecordStore::openFile(file);
                const RideRecord* last = store->find(kLevel3);
                for (int n = last ? last->completions + 1 : 1;; ++n) {
                    // Steps follow from n, so the parent can rebuild the whole record from the
                    // completions alone: n = 501 gives 999 steps.
                    store->put(kLevel3, record(1000 - n % 500, n));
                    // Sent only after put returns, so a number in the pipe stands for a record the
                    // store has accepted.
                    if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(2);
                }
            },
            killed);
        ASSERT_TRUE(killed) << "the writer stopped by itself";
        int acknowledged = floor;
        // The last whole int is the newest acknowledgement: after 8, 9 and 10 it reads 10. With
        // none, the previous round's count stands.
        if (acks.size() >= sizeof acknowledged)
            std::memcpy(&acknowledged, acks.data() + acks.size() - sizeof acknowledged,
                        sizeof acknowledged);
        std::unique_ptr<RecordStore> store;
        ASSERT_NO_THROW(store = RecordStore::openFile(file));
        const RideRecord* kept = store->find(kLevel3);
        const int completions = kept ? kept->completions : 0;
        EXPECT_GE(completions, acknowledged);
        // The kill can land between put and the acknowledgement, so with 7 acknowledged, 8 may
        // already be stored, but never 9.
        EXPECT_LE(completions, acknowledged + 1);
        if (kept) {
            EXPECT_EQ(*kept, record(1000 - completions % 500, completions));
        }
        floor = completions;
    }
    EXPECT_GT(floor, 0) << "no round got as far as a write, so the kills proved nothing";
}

}  // namespace
}  // namespace ts
