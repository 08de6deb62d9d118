// Store speed: a flush of about 64 KB of entries, and opening that file.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/store/KeyValueStore.h"

namespace {

// The process id keeps two concurrent runs in separate folders, while calls within one run give
// the same path for use and removal.
std::filesystem::path benchFolder() {
    return std::filesystem::temp_directory_path() / ("nimbrax-bench-store-" + std::to_string(::getpid()));
}

// About 64 KB once serialised: 256 entries of 240 characters.
void fill(eng::KeyValueStore& store) {
    for (int i = 0; i < 256; ++i) store.set("entry" + std::to_string(i), std::string(240, 'a' + i % 26));
}

void BM_StoreFlush64K(benchmark::State& state) {
    eng::KeyValueStore::closeAll();
    auto backend = eng::make<eng::FileStoreBackend>(benchFolder());
    auto store = eng::KeyValueStore::open("bench", std::nullopt, backend);
    fill(*store);
    int n = 0;
    // fill left 'a' in entry0 and the first pass writes 'b', so a pass never stores the value
    // already there, even when the letters wrap from 'z' to 'a'.
    for (auto _ : state) store->set("entry0", std::string(240, 'a' + (++n % 26)));
    eng::KeyValueStore::closeAll();
    std::filesystem::remove_all(benchFolder());
}
BENCHMARK(BM_StoreFlush64K)->Unit(benchmark::kMillisecond);

void BM_StoreOpen64K(benchmark::State& state) {
    eng::KeyValueStore::closeAll();
    auto backend = eng::make<eng::FileStoreBackend>(benchFolder());
    fill(*eng::KeyValueStore::open("bench", std::nullopt, backend));
    for (auto _ : state) {
        // Closing is timed along with opening: without it the next open could hand back the store
        // still open from the pass before, and the file would not be read.
        eng::KeyValueStore::closeAll();
        benchmark::DoNotOptimize(eng::KeyValueStore::open("bench", std::nullopt, backend));
    }
    eng::KeyValueStore::closeAll();
    std::filesystem::remove_all(benchFolder());
}
BENCHMARK(BM_StoreOpen64K)->Unit(benchmark::kMillisecond);

}  // namespace
