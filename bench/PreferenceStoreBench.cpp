// Cost of durable preference writes against a bare SQLite upsert, and of cached reads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;

/// A fresh folder under the system temp dir, removed with everything in it.
class BenchDir {
  public:
    BenchDir()
        : path_(fs::temp_directory_path() / ("trailspin-prefs-bench-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    fs::path file() const { return path_ / "prefs.db"; }

  private:
    fs::path path_;
};

void BM_PrefsIntWriteDurable(benchmark::State& state) {
    const BenchDir dir;
    auto store = ts::PreferenceStore::openFile(dir.file());
    int32_t value = 0;
    for (auto _ : state) store->setInt("NumberOfCoins", ++value);
}
BENCHMARK(BM_PrefsIntWriteDurable)->UseRealTime();

// The same work done by hand: WAL, synchronous=FULL, one prepared upsert per write.
void BM_RawSqliteUpsertDurable(benchmark::State& state) {
    const BenchDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open(dir.file().c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open database");
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                 " value NOT NULL) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    int32_t value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "NumberOfCoins", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsertDurable)->UseRealTime();

// Rewrites of the value already stored, as the main menu does every frame with the coin balance.
void BM_PrefsUnchangedWrite(benchmark::State& state) {
    const BenchDir dir;
    auto store = ts::PreferenceStore::openFile(dir.file());
    store->setInt("NumberOfCoins", 500);
    for (auto _ : state) store->setInt("NumberOfCoins", 500);
}
BENCHMARK(BM_PrefsUnchangedWrite);

void BM_PrefsCachedRead(benchmark::State& state) {
    const BenchDir dir;
    auto store = ts::PreferenceStore::openFile(dir.file());
    // Enough neighbours that the lookup is not a one-bucket special case.
    for (int i = 0; i < 64; ++i) store->setInt("item" + std::to_string(i), i);
    store->setInt("NumberOfCoins", 500);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("NumberOfCoins"));
}
BENCHMARK(BM_PrefsCachedRead);

}  // namespace
