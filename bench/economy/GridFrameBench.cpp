// One frame of the main screen's merge grid with all twelve cells holding cars: every car's
// coin tick (with the pay-outs and pop-ups as they fall due), the canvas layout, the tweens,
// the timers and the events they send.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/SeamWiring.h"
#include "game/core/data/TableLoader.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/TimerManager.h"
#include "game/economy/grid/GridTemplates.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/racing/hub/GameController.h"

namespace {

// The world the frames run in. Members are built in the order declared, before the constructor's
// body: the loop takes the scene and the clock, and the canvas is created in the scene. The store
// comes first and so is destroyed last, after the destructor has unbound it.
struct FullGrid {
    FullGrid() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // Bound before any preference is set, so the values below go to the in-memory store.
        engine::PlayerPrefs::Bind(store.get());
        engine::PlayerPrefs::SetString("planeInfo", "1-5-9-13-17-21-25-29-33-37-41-45");
        engine::PlayerPrefs::SetInt("IsGuide", 1);
        // A static flag outlives the world that set it, and the benchmark library may call the
        // function several times, building a new FullGrid each time.
        game::SlotPanel::hasInited = false;
        game::WireSeams();
        scene.MakeCurrent();
        engine::TweenManager::Instance().Attach(loop);
        engine::Canvas::Attach(loop);
        game::TableLoader::LoadAll();
        engine::GameObject& scripts = scene.CreateObject("Scripts");
        scripts.AddComponent<game::TimerManager>();
        scripts.AddComponent<game::SlotManager>();
        scripts.AddComponent<game::BuyCarManager>();
        scripts.AddComponent<game::GameData>();
        scripts.AddComponent<game::GameController>();
        game::RegisterMergeGridTemplates();
        engine::Instantiate(scene, "UI/MergeGrid", &canvas.gameObject().transform());
        // Start-up work in the first frames stays out of the measurement.
        loop.RunFrames(3);
    }
    // Unloads the scene while the store is still bound, then resets the process-wide state, so
    // that the next world does not inherit tweens, timers or time.
    ~FullGrid() {
        scene.Unload();
        engine::TweenManager::Instance().KillAll();
        game::TimerManager::ClearTimer();
        engine::PlayerPrefs::Bind(nullptr);
        engine::Time::Reset();
        engine::Log::SetSink({});
    }
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop{scene, clock};
    engine::Canvas& canvas = engine::Canvas::Create(scene);
};

void BM_FullGridFrame(benchmark::State& state) {
    FullGrid world;
    // With fewer than twelve cars the frame would be lighter and the figure misleading.
    if (game::SlotPanel::Instance()->FindNotEmptySlot().size() != 12) {
        state.SkipWithError("the grid is not full");
        return;
    }
    // Each step asks for 1/60 s on the manual clock, however long the frame really takes.
    for (auto _ : state)
        world.loop.StepManual(world.clock, 1.0 / 60);
}
BENCHMARK(BM_FullGridFrame);

}  // namespace
