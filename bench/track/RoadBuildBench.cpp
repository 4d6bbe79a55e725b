#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "game/core/data/TableLoader.h"
#include "game/core/data/TextAssets.h"
#include "game/track/road/BuildCreater.h"
#include "tests/game/track/TrackWorld.h"

namespace {

// One race start's road build of a level, with the shipped tables: the previous road removed,
// the new one placed, dressed and merged. Between builds the frame's start and destroy phases
// run (untimed), as they would between two races.
void BuildLevel(benchmark::State& state, int level) {
    game::TextAssets::SetRoot(engine::SourceDataDir());
    if (!game::TableLoader::LoadAll().empty()) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    game_test::TrackWorld world(level);
    game::MapCreater& map = world.map();
    size_t objects = 0;
    for (auto _ : state) {
        map.DestroyRoads();
        if (!map.CreateRoad(level)) state.SkipWithError("the road did not build");
        state.PauseTiming();
        objects = map.roadObjs.size();
        map.buildCreater->ClearAll();
        world.scene().RunStarts();
        world.scene().RunDestroys();
        state.ResumeTiming();
    }
    state.counters["road objects"] = static_cast<double>(objects);
    engine::Log::SetSink(nullptr);
}

void BM_BuildLevelRoad3000(benchmark::State& state) {
    BuildLevel(state, 3000);
}
BENCHMARK(BM_BuildLevelRoad3000)->Unit(benchmark::kMicrosecond);

void BM_BuildLevelRoad1(benchmark::State& state) {
    BuildLevel(state, 1);
}
BENCHMARK(BM_BuildLevelRoad1)->Unit(benchmark::kMicrosecond);

}  // namespace
