/*
 * Times the loading of the game's tables: the whole set from the data folder, the whole set with
 * large road tables, and the road parser alone on text in memory. The two whole loads depend on
 * the static root of TextAssets, so each points it at its own folder before its loop. A load that
 * reports problems marks its benchmark as failed.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/SourceData.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/TableLoader.h"
#include "game/core/data/TextAssets.h"

namespace {

namespace fs = std::filesystem;

// The whole start-up load of the shipped tables from the data folder.
void BM_LoadAllTables(benchmark::State& state) {
    game::TextAssets::SetRoot(engine::SourceDataDir());
    for (auto _ : state) {
        auto problems = game::TableLoader::LoadAll();
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

// The same load with a road table of the full size (3000 levels in three parts) in place of
// the starter roads, as the generated road set will ship.
void BM_LoadAllTablesWith3000Roads(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "zorvan-bench-roads";
    fs::create_directories(dir);
    // directory_iterator does not descend, so just the top folder's .tsv files are copied.
    // Overwriting lets a folder left by an interrupted run be used again.
    for (const auto& entry : fs::directory_iterator(engine::SourceDataDir())) {
        if (entry.path().extension() == ".tsv") {
            fs::copy_file(entry.path(), dir / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    std::string header = "ID\treward\tdiamonds\tsceneColor\tweather\tspeedmax";
    for (int n = 1; n <= 30; ++n)
        header += "\tblock" + std::to_string(n);
    // Ids run on across the parts: 1 to 1000, 1001 to 2000, 2001 to 3000. Each stream closes at
    // the end of its pass, so the rows are on file before the load reads them.
    for (int part = 0; part < 3; ++part) {
        std::ofstream out(dir / ("roadDataObj" + std::to_string(part + 1) + ".tsv"));
        out << header << "\n";
        for (int id = part * 1000 + 1; id <= (part + 1) * 1000; ++id) {
            out << id << "\t0\t" << (10 + id % 20) << "\t" << (1 + id % 3) << "\t0\t27.5";
            // Blocks 1 to 12 hold values from 1 to 5 and the other 18 hold 0. For id 1, block1 is
            // 1 + 2 % 5 = 3 and block4 is 1 + 5 % 5 = 1.
            for (int n = 1; n <= 30; ++n)
                out << "\t" << (n <= 12 ? 1 + (id + n) % 5 : 0);
            out << "\n";
        }
    }
    game::TextAssets::SetRoot(dir);
    for (auto _ : state) {
        auto problems = game::TableLoader::LoadAll();
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
        benchmark::DoNotOptimize(problems);
    }
    // The root outlives this function, so it goes back to the source folder before the temporary
    // one is deleted.
    game::TextAssets::SetRoot(engine::SourceDataDir());
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadAllTablesWith3000Roads)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The text reader alone, on one road part of 1000 rows held in memory.
void BM_ReadRoadPart(benchmark::State& state) {
    std::string text = "ID\treward\tdiamonds\tsceneColor\tweather\tspeedmax";
    for (int n = 1; n <= 30; ++n)
        text += "\tblock" + std::to_string(n);
    text += "\n";
    for (int id = 1; id <= 1000; ++id) {
        text += std::to_string(id) + "\t0\t15\t2\t0\t27.5";
        for (int n = 1; n <= 30; ++n)
            text += "\t" + std::to_string(n <= 12 ? 1 + (id + n) % 5 : 0);
        text += "\n";
    }
    for (auto _ : state) {
        game::roadDataObj asset;
        benchmark::DoNotOptimize(asset.Load(text, "roads"));
    }
    // An item is one cell: 1000 rows of 36 columns, the six named ones and 30 blocks.
    state.SetItemsProcessed(state.iterations() * 1000 * 36);
}
BENCHMARK(BM_ReadRoadPart)->Unit(benchmark::kMicrosecond);

}  // namespace
