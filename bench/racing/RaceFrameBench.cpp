// Frame time of a rendered level race at 720 x 1280: the road of level 3000 mid-race with the
// car, the race HUD over it and the rain before the camera, drawn by the OpenGL renderer into a
// hidden window (software GL under Xvfb here). Compare with bench_render's bare-mesh frame
// (BM_Frame720x1280/1) run on the same machine at the same time.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/BenchText.h"
#include "bench/support/GameOnScreen.h"
#include "bench/support/HiddenGlWindow.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "game/core/data/GameModel.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/track/road/MapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

// state.range(0): 1 adds the rain, 2 the HUD, 3 both (the goal's frame).
void BM_RaceFrame720x1280(benchmark::State& state) {
    const bool rain = state.range(0) & 1, hud = state.range(0) & 2;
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
        game::BotRace bot;
        world.onInput = [&bot] { bot.Feed(); };
        game::GameController* hub = game::GameController::Instance();
        game::CarController* car =
            hub ? hub->gameCarParent->GetComponent<game::CarController>() : nullptr;
        if (!car || !bot.Start(3000, 50)) {
            state.SkipWithError("no race");
            return;
        }
        // Four seconds into the race, in the rain.
        for (double t = 0; !car->isStart && t < 5; t += world.kFrame)
            world.Frame();
        world.Run(4);
        if (auto* weather =
                !rain ? nullptr
                      : hub->mapCreater->carCam->GetComponent<game::CarChallengeControl>()) {
            weather->ChangeWeather(game::WeatherType::rain);
        }
        world.Run(1);

        engine::CanvasDrawer drawer(text);
        engine::CanvasBatch batch;
        const engine::Viewport vp{0, 0, kWidth, kHeight};
        for (auto _ : state) {
            renderer->BeginFrame(kWidth, kHeight, vp);
            renderer->DrawScene(world.scene());
            if (hud) {
                drawer.Draw(world.scene(), batch);
                world.scene().ForEachComponent([&](engine::Component& c) {
                    auto* p = dynamic_cast<engine::CanvasPainter*>(&c);
                    if (p && p->isActiveAndEnabled()) p->Paint(batch, text);
                });
                batch.RefreshTexture(text.atlasTexture());
                renderer->DrawCanvas(batch);
            }
            renderer->EndFrame();
            renderer->Finish();
            window->SwapBuffers();
        }
        state.counters["cameras"] = renderer->stats().cameras;
        state.counters["culled"] = renderer->stats().culled;
        state.counters["draws"] = renderer->stats().drawCalls;
        state.counters["triangles"] = renderer->stats().triangles;
        world.Close();
    }
}
BENCHMARK(BM_RaceFrame720x1280)
    ->Arg(3)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
