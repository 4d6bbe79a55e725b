/*
 * Measures the game at two scales: a whole run in a child process, from launch to exit, and single
 * frames of a world living in this process. Both stop with an error when the game does not start,
 * so a failed start is not reported as a fast one.
 */
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "game/core/profile/GameData.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "tests/game/scene/GameWorld.h"

extern char** environ;

namespace {

// `zorvan --headless --frames 1` from its start to its exit, with a fresh profile each time.
void BM_ColdStartHeadlessOneFrame(benchmark::State& state) {
    engine::TempFolder profile;
    std::string folder = profile.Path().string();
    for (auto _ : state) {
        std::vector<std::string> args = {ZORVAN_APP, "--headless", "--frames",
                                         "1",        "--profile",  folder};
        // posix_spawn takes mutable char pointers ending in a null. They point into the strings of
        // args, which must stay alive and unchanged until the call returns.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, ZORVAN_APP, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a
        // child killed by a signal counts as a failure too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
    }
}
// Real time, because the work happens in the child and this process's CPU time would leave it out.
BENCHMARK(BM_ColdStartHeadlessOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One headless frame of the main screen with all twelve cells holding cars.
void BM_MainScreenFrameFullGrid(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    game_test::GameWorld world;
    if (!world.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    game::SlotPanel* grid = game::SlotPanel::Instance();
    while (grid->slotList.size() < game::SlotPanel::kMaxSlots)
        grid->SpawnNewSlotPro(0);
    // A negative item id is taken as an empty cell; cells that already hold a car keep it.
    for (auto& slot : grid->slotList) {
        if (slot && slot->GetItemId() < 0)
            slot->CreateCarItem(game::SlotManager::Instance()->GetCarItemById(5));
    }
    // Two frames run untimed after the cells are filled.
    world.Run(2);
    for (auto _ : state)
        world.Frame();
    engine::Log::SetSink({});
}
BENCHMARK(BM_MainScreenFrameFullGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
