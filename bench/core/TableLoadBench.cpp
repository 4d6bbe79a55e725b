#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "game/core/TableLoader.h"
#include "game/core/TextAssets.h"

namespace {

// The whole start-up load of the shipped tables from the data folder.
void BM_LoadAllTables(benchmark::State& state) {
    game::TextAssets::SetRoot(ZORVAN_SOURCE_DATA_DIR);
    for (auto _ : state) {
        auto problems = game::TableLoader::LoadAll();
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace
