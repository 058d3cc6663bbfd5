// The level reader on hostile files of growing size: time, and the most memory held at once per
// byte of the file. Memory must grow with the file alone: the ratio stays flat from 256 KB to
// 4 MB for a long key over many members, long keys nested deep, and a long array.
//
//   build/release/bench/level_reader_bench
//
// Counters: peak_per_byte is the most heap bytes held during one read over the file's bytes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "content/LevelFile.h"

namespace {

std::atomic<long long> held{0}, peak{0};

void note(long long bytes) {
    const long long now = held.fetch_add(bytes) + bytes;
    long long top = peak.load();
    while (now > top && !peak.compare_exchange_weak(top, now)) {
    }
}

}  // namespace

// Every allocation of this program is counted, with its size kept just before the block.
void* operator new(std::size_t size) {
    void* p = std::malloc(size + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    note(static_cast<long long>(size));
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - 16;
    note(-static_cast<long long>(*reinterpret_cast<std::size_t*>(block)));
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

enum Shape { LongKeyManyMembers, DeepLongKeys, LongArray };

// A level text of about `bytes` whose bulk is one unknown field of the given shape.
std::string hostile(Shape shape, std::size_t bytes) {
    std::string bulk;
    switch (shape) {
        case LongKeyManyMembers: {
            const std::string key(bytes / 8, 'k');
            bulk = "\"" + key + "\": {";
            for (int i = 0; bulk.size() < bytes; ++i) bulk += (i ? ",\"" : "\"") + std::to_string(i) + "\":[0,[0]]";
            bulk += "}";
            break;
        }
        case DeepLongKeys: {
            const std::string key(bytes / 64, 'k');
            std::string deep = "[0]";
            for (int i = 0; i < 60; ++i) deep = "{\"" + key + "\":" + deep + "}";
            bulk = "\"deep\": " + deep;
            break;
        }
        case LongArray: {
            bulk = "\"list\": [0";
            while (bulk.size() < bytes) bulk += ",[0,1]";
            bulk += "]";
            break;
        }
    }
    return "{\n  \"version\": 1,\n  " + bulk + "\n}\n";
}

void BM_ReadHostileLevel(benchmark::State& state) {
    const std::string text = hostile(static_cast<Shape>(state.range(0)), static_cast<std::size_t>(state.range(1)) * 1024);
    long long worst = 0;
    for (auto _ : state) {
        peak = held.load();
        const long long before = held.load();
        LevelLoad load = parseLevel(text, "Level1.json");
        benchmark::DoNotOptimize(load);
        worst = std::max(worst, peak.load() - before);
    }
    state.counters["file_kb"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["peak_mb"] = static_cast<double>(worst) / (1024.0 * 1024.0);
    state.counters["peak_per_byte"] = static_cast<double>(worst) / static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_ReadHostileLevel)
    ->ArgNames({"shape", "kb"})
    ->ArgsProduct({{LongKeyManyMembers, DeepLongKeys, LongArray}, {256, 1024, 4000}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
