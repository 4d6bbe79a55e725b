// One headless frame of a race against AI cars with the largest field the game sets up: six
// opponents, on the road of level 10 (the set-up fields one opponent per two units of the first
// road piece's width, less one; only the wide roads of levels 6 to 10 reach six, every level
// from 11 on fields five). The real game scene, the bot driving the player's car, physics,
// tweens and timers, in CPU time averaged over the race from the end of the countdown to the
// player's finish. Goal: under 300 microseconds a frame.
#include <benchmark/benchmark.h>

#include <ctime>

#include "game/core/profile/GameData.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/hub/GameController.h"
#include "game/track/road/MapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

constexpr size_t kLargestField = 6;
constexpr int kWidestRoad = 10;

void BM_AiRaceFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double frames = 0, seconds = 0;
    size_t opponents = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game_test::GameWorld world;
        if (!world.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        game::GameData::Instance()->maxCarLevel = 45;
        game::BotRace bot;
        bot.multiplayer = true;
        bot.collect = false;
        world.onInput = [&bot] { bot.Feed(); };
        if (!bot.Start(level, 50)) {
            state.SkipWithError("no race");
            return;
        }
        // Up to the countdown's end: the field is set up and starts.
        while (!game::GameController::Instance()->mapCreater->isCrown && !bot.Done())
            world.Frame();
        opponents = game::GameController::Instance()->mapCreater->aiCarList.size();
        if (opponents != kLargestField) {
            state.SkipWithError("the road did not get the largest field");
            return;
        }
        state.ResumeTiming();
        // Process CPU time: the game runs on one thread, and a loaded host stretches wall time.
        const std::clock_t began = std::clock();
        long n = 0;
        while (!bot.Done()) {
            world.Frame();
            ++n;
        }
        seconds += static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
        state.PauseTiming();
        frames += static_cast<double>(n);
        world.Close();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = frames > 0 ? 1e6 * seconds / frames : 0;
    state.counters["opponents"] = static_cast<double>(opponents);
}
BENCHMARK(BM_AiRaceFrame)->Arg(kWidestRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
