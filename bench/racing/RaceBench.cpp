// How fast a level race runs headless: the test driver races level N from the start button to
// the finish in the real game scene (main screen under the race, physics, tweens, timers), on
// a manual clock at 60 frames a second. Reported per race: simulated frames per second and the
// time a 60 s race would take, in CPU time of the racing thread (what a loaded host does not
// inflate) and in wall time.
//
// Beside each race, in the same iteration, runs the floor: a bare Bullet world (one box on a
// plane, the engine's settings, 50 Hz fixed steps on the same 60 frames a second) for as many
// frames as the race took. x_floor is the race frame's CPU time over the floor frame's: how
// far the engine and the game are from what the physics alone costs. BM_BulletFloorFrame is
// the floor on its own. system_us_per_frame is the part of the race frame's CPU time spent in
// the kernel (the profile's saves write files), which instruction counts do not see.
// load_1min is the host's load average at the end: figures taken on a host loaded beyond its
// cores run slow, the floor with them.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <optional>

#include "engine/physics/BareBulletWorld.h"
#include "game/racing/bot/BotRace.h"
#include "tests/game/scene/GameWorld.h"

namespace {

// The racing thread's CPU time spent in the kernel (file writes of the profile's saves).
double ThreadSystemSeconds() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_stime.tv_sec) + 1e-6 * static_cast<double>(u.ru_stime.tv_usec);
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU seconds of `frames` frames of the floor world.
double FloorSeconds(long frames) {
    engine::BareBulletWorld floor;
    const double began = ThreadCpuSeconds();
    for (long i = 0; i < frames; ++i)
        floor.Frame(game_test::GameWorld::kFrame);
    benchmark::DoNotOptimize(floor.boxHeight());
    return ThreadCpuSeconds() - began;
}

void BM_BulletFloorFrame(benchmark::State& state) {
    engine::BareBulletWorld floor;
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.Frame(game_test::GameWorld::kFrame));
}
BENCHMARK(BM_BulletFloorFrame);

void BM_BotLevelRace(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double frames = 0, seconds = 0, cpu = 0, system = 0, raced = 0, floorCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game_test::GameWorld world;
        if (!world.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        game::BotRace bot;
        world.onInput = [&bot] { bot.Feed(); };
        if (!bot.Start(level, 50)) {
            state.SkipWithError("no race");
            return;
        }
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        const double cpuBegan = ThreadCpuSeconds(), systemBegan = ThreadSystemSeconds();
        while (!bot.Done())
            world.Frame();
        cpu += ThreadCpuSeconds() - cpuBegan;
        system += ThreadSystemSeconds() - systemBegan;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        state.PauseTiming();
        frames += static_cast<double>(bot.result().frames);
        raced += bot.result().raceTime;
        floorCpu += FloorSeconds(bot.result().frames);
        if (bot.result().outcome != game::BotRace::Outcome::Finished) {
            state.SkipWithError("the bot did not finish");
        }
        world.Close();
        state.ResumeTiming();
    }
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["race_s"] = raced / static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_60s_race"] = raced > 0 ? 1000 * cpu * 60 / raced : 0;
    state.counters["wall_ms_per_60s_race"] = raced > 0 ? 1000 * seconds * 60 / raced : 0;
    state.counters["cpu_us_per_frame"] = frames > 0 ? 1e6 * cpu / frames : 0;
    state.counters["system_us_per_frame"] = frames > 0 ? 1e6 * system / frames : 0;
    state.counters["floor_us_per_frame"] = frames > 0 ? 1e6 * floorCpu / frames : 0;
    state.counters["x_floor"] = floorCpu > 0 ? cpu / floorCpu : 0;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
}
BENCHMARK(BM_BotLevelRace)->Arg(100)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
