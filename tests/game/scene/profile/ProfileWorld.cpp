/*
 * Builds the small scene the profile tests run in and steps it by a manual clock. The constructor
 * binds the store and resets the state that outlives a scene (time, timers, panels, the grid's
 * flag) before it creates components; the destructor resets the same state for the next test.
 * Panels come from templates that create the recording classes, so a test can read what they were
 * told.
 */
#include "tests/game/scene/profile/ProfileWorld.h"

#include "engine/scene/Scene.h"

#include "engine/base/DateTime.h"
#include "game/SeamWiring.h"
#include "game/core/services/TimerManager.h"
#include "game/economy/grid/GridTemplates.h"
#include "game/economy/grid/SlotManager.h"

namespace game::testing {

void RegisterTestTemplates() {
    // Templates stay registered from one world to the next, so later calls do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::GameObject;
    using engine::Templates;
    Templates::Register("UI/MainPanel",
                        [](GameObject& o) { o.AddComponent<RecordingMainPanel>(); });
    Templates::Register("UI/LevelUpPanel",
                        [](GameObject& o) { o.AddComponent<RecordingLevelUpPanel>(); });
    Templates::Register("UI/TaskPanel",
                        [](GameObject& o) { o.AddComponent<RecordingTaskPanel>(); });
    Templates::Register("UI/TryCarPanel",
                        [](GameObject& o) { o.AddComponent<RecordingTryCarPanel>(); });
    Templates::Register("UI/ResultPanel",
                        [](GameObject& o) { o.AddComponent<RecordingResultPanel>(); });
}

// A box model for every car of the tables.
static void RegisterCarTemplates(const SlotManager& tables) {
    for (int level = 1; level <= GameData::kMaxCarLevel; ++level) {
        const std::string& name = tables.GetCarItemById(level).car_path;
        const std::string path = "Cars/" + name + "/" + name;
        // The path repeats the name, so "A" gives "Cars/A/A"; one registered by an earlier world
        // or car is kept.
        if (engine::Templates::Has(path)) continue;
        engine::Templates::Register(path, [](engine::GameObject& o) { o.AddChild("body"); });
    }
}

ProfileWorld::ProfileWorld(std::unique_ptr<engine::KeyValueStore> s) : store(std::move(s)) {
    RegisterTestTemplates();
    WireSeams();
    if (!store) store = engine::KeyValueStore::OpenInMemory();
    // Bound before the components are added, so what they read or write on creation goes to this
    // store.
    engine::PlayerPrefs::Bind(store.get());
    engine::Time::Reset();
    TimerManager::ClearTimer();
    UIManager::Instance().Reset();
    SlotPanel::hasInited = false;
    scene.MakeCurrent();
    loop.AddHook(engine::FrameLoop::Phase::EndOfFrame, [this] { store->CommitPending(); });

    scene.CreateObject("Canvas").AddChild("Panel");
    scripts = &scene.CreateObject("Scripts");
    scripts->AddComponent<TimerManager>();
    // The car templates take their names from these tables, so this component has to come first.
    SlotManager& tables = scripts->AddComponent<SlotManager>();
    RegisterCarTemplates(tables);
    scripts->AddComponent<BuyCarManager>();
    scripts->AddComponent<OfflineRewardManager>();
    carRoot = &scene.CreateObject("GameCar");
    carRoot->AddComponent<CarController>();
    preview = &scene.CreateObject("PreviewHolder");
    // The preview's Init hangs the car model on child 0, which is this one.
    preview->AddChild("PreviewCar");
    preview->AddComponent<RecordingPreview>();
}

ProfileWorld::~ProfileWorld() {
    // The scene goes down while the store is still bound; the store itself is freed only after
    // this body.
    scene.Unload();
    engine::PlayerPrefs::Bind(nullptr);
    UIManager::Instance().Reset();
    TimerManager::ClearTimer();
    engine::Time::Reset();
    SlotPanel::hasInited = false;
}

GameController& ProfileWorld::AddHub() {
    GameController& hub = scripts->AddComponent<GameController>();
    hub.gameCarParent = carRoot;
    hub.previewCarParent = preview->GetComponent<PreviewCam>();
    return hub;
}

SlotPanel& ProfileWorld::AddGrid() {
    RegisterMergeGridTemplates();
    return *engine::Instantiate(scene, "UI/MergeGrid")->GetComponent<SlotPanel>();
}

void ProfileWorld::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        loop.StepManual(clock, dt);
}

std::string ProfileWorld::Grid() const {
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid) return "";
    std::string text;
    for (const auto& slot : grid->slotList) {
        // Each cell adds at least one digit, so empty text means the first cell: car 3, no car,
        // car 5 gives "3-0-5".
        if (!text.empty()) text += '-';
        text += std::to_string(slot && slot->carItemUI ? slot->carItemUI->ID() : 0);
    }
    return text;
}

}  // namespace game::testing
