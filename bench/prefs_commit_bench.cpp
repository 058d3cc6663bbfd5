// What one write of the preferences store costs the frame that makes it (a catch, a pickup, a
// purchase), on the disk of the machine: the store's own write (a transaction with its commit
// counted, in WAL with synchronous=NORMAL), beside bare SQLite commits of the same shape with
// synchronous=FULL (a flush of the log to the disk at every commit, as the store did before)
// and NORMAL.
//
// Usage: prefs_commit_bench [--benchmark_...]   Files go to a folder beside the program (on
// the disk, not a memory file system); QB_BENCH_DIR picks another.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path folder() {
    const char* asked = std::getenv("QB_BENCH_DIR");
    fs::path f = asked ? fs::path(asked) : fs::current_path() / ("prefs-commit-bench-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
}

void BM_StoreWrite(benchmark::State& state) {
    const fs::path dir = folder();
    {
        qb::PrefsStore store(dir / "prefs.sqlite", [](const std::string&) {});
        int gold = 0;
        for (auto _ : state) store.setInt("Gold", ++gold);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A bare commit of the store's shape: the value, the count in the header, one transaction.
void BM_BareCommit(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    const fs::path dir = folder();
    sqlite3* db = nullptr;
    sqlite3_open((dir / "bare.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value NOT NULL, sum INTEGER) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES ('Gold', ?1, ?1) ON CONFLICT (key) DO UPDATE SET value = excluded.value,"
                       " sum = excluded.sum",
                       -1, &upsert, nullptr);
    int gold = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(upsert, 1, ++gold);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(gold)).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    fs::remove_all(dir);
    state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_BareCommit)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
