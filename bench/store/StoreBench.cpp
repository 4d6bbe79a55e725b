// Cost of committing a whole profile: 70 changed keys of the three kinds in one transaction; and
// of the commit a frame of play makes, one or two changed keys. The store lives on the real disk
// under the temporary folder, or under $ZORVAN_BENCH_DIR.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 70;

class BenchFolder {
  public:
    BenchFolder() {
        const char* base = std::getenv("ZORVAN_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "zorvan-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (int i = 0; i < kKeys; ++i)
            result.push_back("profileKey" + std::to_string(i));
        return result;
    }();
    return names;
}

void WriteProfile(engine::KeyValueStore& store, int round) {
    const std::vector<std::string>& keys = KeyNames();
    for (int i = 0; i < kKeys; ++i) {
        switch (i % 3) {
            case 0:
                store.SetInt(keys[i], round + i);
                break;
            case 1:
                store.SetFloat(keys[i], static_cast<float>(round) * 0.5f);
                break;
            default:
                store.SetString(keys[i], std::to_string(round) + "-0-0-0-4");
                break;
        }
    }
}

// Each repetition is one commit, so the median aggregate is the median commit.
template <bool kDurable>
void BM_CommitSeventyChangedKeys(benchmark::State& state) {
    static BenchFolder folder;
    static std::unique_ptr<engine::KeyValueStore> store =
        engine::KeyValueStore::Open(folder.Path());
    static int round = 0;
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (auto _ : state) {
        WriteProfile(*store, ++round);
        if (kDurable) {
            store->Save();
        } else {
            store->CommitPending();
        }
    }
}

BENCHMARK(BM_CommitSeventyChangedKeys<true>)
    ->Name("Save_70_changed_keys_durable")
    ->Iterations(1)
    ->Repetitions(2000)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitSeventyChangedKeys<false>)
    ->Name("CommitPending_70_changed_keys")
    ->Iterations(1)
    ->Repetitions(2000)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A race's frames commit the clock once a second and the coins every few seconds.
void BM_CommitOneChangedKey(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::KeyValueStore::Open(folder.Path());
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        store->SetString("lastTime", "2026,12,19,9,0," + std::to_string(++round % 60));
        if (round % 3 == 0) store->SetString("Zorvan_Coin", std::to_string(round));
        store->CommitPending();
    }
}
BENCHMARK(BM_CommitOneChangedKey)
    ->Name("CommitPending_a_frame_of_play")
    ->Unit(benchmark::kMicrosecond);

void BM_ReadSeventyKeys(benchmark::State& state) {
    auto store = engine::KeyValueStore::OpenInMemory();
    WriteProfile(*store, 1);
    const std::vector<std::string>& keys = KeyNames();
    for (auto _ : state) {
        for (int i = 0; i < kKeys; i += 3)
            benchmark::DoNotOptimize(store->GetInt(keys[i]));
        for (int i = 2; i < kKeys; i += 3)
            benchmark::DoNotOptimize(store->GetString(keys[i]));
    }
}
BENCHMARK(BM_ReadSeventyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
