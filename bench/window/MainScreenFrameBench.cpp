// The main screen of a returning player as the window draws it, at 720 x 1280: the canvas draw
// list built on the CPU, and frames drawn by the OpenGL renderer into a hidden window (software
// GL under Xvfb here). Run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 to compare with the
// window figures of tools/window_figures.py.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/window/RedrawGate.h"
#include "app/window/ScreenDrawer.h"
#include "bench/support/BenchText.h"
#include "bench/support/GameOnScreen.h"
#include "bench/support/HiddenGlWindow.h"
#include "engine/base/Log.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "tests/game/scene/GameWorld.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

// The canvas draw list of the main screen, two seconds after the start.
void BM_MainScreenDrawList(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    bench_support::BenchText benchText;
    engine::TextRenderer& text = benchText.font();
    {
        game_test::GameWorld world;
        if (!bench_support::StartGameOnScreen(world, state, kWidth, kHeight)) return;
        world.Run(2);
        engine::CanvasDrawer drawer(text);
        engine::CanvasBatch batch;
        for (auto _ : state) {
            drawer.Draw(world.scene(), batch);
            benchmark::DoNotOptimize(batch.vertices().data());
        }
        state.counters["vertices"] = static_cast<double>(batch.vertices().size());
        state.counters["draws"] = static_cast<double>(batch.draws().size());
        world.Close();
    }
    engine::Log::SetSink({});
}
BENCHMARK(BM_MainScreenDrawList)->Unit(benchmark::kMicrosecond);

// Frames of the main screen, presented in a hidden window. state.range(0): 0 draws every frame
// whole, as the window did before it drew only what changed; 1 runs the game's frame (1/60 s)
// and then draws and presents only what changed, as the window does now: the mean cost of an
// idle frame, the game's own included.
void BM_MainScreenFrame720x1280(benchmark::State& state) {
    const bool changesOnly = state.range(0) == 1;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::optional<bench_support::HiddenGlWindow> gl =
        bench_support::OpenHiddenGlWindow(state, kWidth, kHeight);
    if (!gl) return;
    engine::Window* window = gl->window.get();
    engine::GlRenderer* renderer = gl->renderer.get();
    bench_support::BenchText benchText;
    engine::TextRenderer& text = benchText.font();
    {
        game_test::GameWorld world;
        if (!bench_support::StartGameOnScreen(world, state, kWidth, kHeight)) return;
        world.Run(2);
        app::ScreenDrawer drawer(*renderer, text);
        app::RedrawGate gate;
        for (auto _ : state) {
            if (changesOnly) world.Frame();
            const bool due = !changesOnly || gate.Due(world.scene(), false, drawer.worldHidden());
            if (due && drawer.Draw(world.scene(), kWidth, kHeight, 1.0f, false, !changesOnly)) {
                drawer.Present(*window);
                renderer->Finish();
            }
        }
        state.counters["drawn"] =
            benchmark::Counter(static_cast<double>(drawer.counts().whole + drawer.counts().part),
                               benchmark::Counter::kAvgIterations);
        world.Close();
    }
    engine::Log::SetSink({});
}
BENCHMARK(BM_MainScreenFrame720x1280)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
