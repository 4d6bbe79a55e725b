#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/SeamWiring.h"
#include "game/core/data/TableLoader.h"
#include "game/core/panels/PanelTemplates.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/GridTemplates.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/racing/hub/GameController.h"

namespace game::testing {

// The merge grid on a canvas of the reference size, with "Scripts" carrying the tables and the
// purchase rules, a manual clock, an in-memory store and a recorder of the grid's events.
class GridWorld : public ::testing::Test {
  protected:
    explicit GridWorld(std::string planeInfo = "1-0-0-0", int maxCarLevel = 1) {
        engine::PlayerPrefs::Bind(store.get());
        engine::Random::Shared().Seed(1234);
        WireSeams();
        // Counts the new highest cars that reach the race hub, which still shows them.
        economy::RaceHub().updateCarPreview = [this, show = economy::RaceHub().updateCarPreview](
                                                  const CarItem& car, bool onlyGameCar) {
            ++newHighestCars;
            show(car, onlyGameCar);
        };
        SlotPanel::hasInited = false;
        TimerManager::ClearTimer();
        UIManager::Instance().Reset();
        engine::PlayerPrefs::SetString("planeInfo", planeInfo);
        engine::PlayerPrefs::SetString("Zorvan_Coin", "0");
        engine::PlayerPrefs::SetInt("maxCarLevel", maxCarLevel);
        engine::PlayerPrefs::SetInt("IsGuide", 1);
        scene.MakeCurrent();
        engine::TweenManager::Instance().KillAll();
        engine::TweenManager::Instance().Attach(loop);
        engine::Canvas::Attach(loop);
        EXPECT_TRUE(TableLoader::LoadAll().empty());
        engine::GameObject& scripts = scene.CreateObject("Scripts");
        scripts.AddComponent<TimerManager>();
        SoundControl& sound = scripts.AddComponent<SoundControl>();
        sound.clipLoader = [this](std::string_view path) -> std::shared_ptr<engine::AudioClip> {
            sounds.emplace_back(path.substr(path.rfind('/') + 1));
            return nullptr;
        };
        RegisterPanelTemplates();
        RegisterStartButtonOnly();
        tips = &canvas.gameObject().AddChild("Tips").AddComponent<TipManager>();
        SlotManager& tables = scripts.AddComponent<SlotManager>();
        // The profile record holds as many slots as the slot record has cells, at the first
        // player level that gives them.
        const int cells = std::clamp<int>(
            static_cast<int>(std::count(planeInfo.begin(), planeInfo.end(), '-')) + 1, 1, 12);
        int level = 1;
        while (level < GameData::kMaxUserLevel && tables.GetLevelDataById(level) &&
               tables.GetLevelDataById(level)->max_slot < cells)
            ++level;
        engine::PlayerPrefs::SetString("Zorvan_UserData",
                                       std::to_string(level) + "-0-0-0-" + std::to_string(cells));
        cars = &scripts.AddComponent<BuyCarManager>();
        profile = &scripts.AddComponent<GameData>();
        hub = &scripts.AddComponent<GameController>();
        RegisterMergeGridTemplates();
        grid = engine::Instantiate(scene, "UI/MergeGrid", &canvas.gameObject().transform())
                   ->GetComponent<SlotPanel>();
        OpenStartButton();
        Listen();
    }
    ~GridWorld() override {
        WireSeams();
        ProcessEventBus().RemoveAllListeners();
        scene.Unload();
        TimerManager::ClearTimer();
        UIManager::Instance().Reset();
        engine::TweenManager::Instance().KillAll();
        engine::PlayerPrefs::Bind(nullptr);
        engine::Time::Reset();
        engine::Input::Reset();
    }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            loop.StepManual(clock, dt);
    }
    void Seconds(double s, double dt = 1.0 / 60) { Frames(static_cast<int>(s / dt + 0.5), dt); }

    Slot& Cell(int i) { return *grid->slotList.at(static_cast<size_t>(i)); }
    std::string CellPath(int i) const {
        return "Canvas/MergeGrid(Clone)/Cells/Slot" + std::to_string(i);
    }
    static constexpr const char* kTrash = "Canvas/MergeGrid(Clone)/Trash";
    // A real drag with the pointer, from the centre of one object to the centre of another.
    bool Drag(const std::string& from, const std::string& to) { return events.Drag(from, to); }
    bool DragCells(int from, int to) { return Drag(CellPath(from), CellPath(to)); }

    // Puts a car of `level` into cell i directly.
    void Put(int i, int level) {
        Cell(i).CreateCarItem(SlotManager::Instance()->GetCarItemById(level));
    }
    std::vector<int> Levels() {
        std::vector<int> out;
        for (auto& s : grid->slotList)
            out.push_back(s->GetItemId());
        return out;
    }
    double Coins() const { return profile->coinNum; }
    std::string Stored() const { return engine::PlayerPrefs::GetString("planeInfo"); }
    const CarItem& Row(int level) { return SlotManager::Instance()->GetCarItemById(level); }

    // The texts of the toasts on screen.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (engine::Text* t : tips->gameObject().GetComponentsInChildren<engine::Text>(true)) {
            out.push_back(t->text());
        }
        return out;
    }

    // The main screen's level-race button, which a merge switches off while it runs.
    bool StartButtonInteractable() const { return startButton && startButton->interactable(); }

    std::vector<std::string> sounds;
    int newHighestCars = 0;
    std::vector<int> missions, exps;
    std::vector<double> coinEvents;
    std::vector<engine::Decimal> speedEvents;

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop{scene, clock};
    engine::Canvas& canvas = engine::Canvas::Create(scene);
    engine::EventSystem events{scene};
    BuyCarManager* cars = nullptr;
    GameData* profile = nullptr;
    GameController* hub = nullptr;
    SlotPanel* grid = nullptr;
    TipManager* tips = nullptr;

  private:
    // The main screen as far as the grid reaches it: its race button, on a panel that stays
    // hidden when the race hub enters it, so that the screen's own start (music, counters, its
    // 1 s clock) never runs. Registered before the hub in every fixture: the template table
    // outlives the fixture, and the hub enters whatever main screen is registered at its
    // creation, which must be the same for the first test of a run as for the others.
    class StartButtonOnly : public MainPanel {
      public:
        void OnEnter() override {}
    };
    static void RegisterStartButtonOnly() {
        engine::Templates::Register("UI/MainPanel", [](engine::GameObject& root) {
            root.SetActive(false);
            auto& panel = root.AddComponent<StartButtonOnly>();
            panel.startBtn = &root.AddChild("StartBtn").AddComponent<engine::Button>();
        });
    }
    void OpenStartButton() {
        auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel);
        startButton = main ? main->startBtn.get() : nullptr;
    }
    engine::Button* startButton = nullptr;

    void Listen() {
        GameEventDispatcher& bus = ProcessEventBus();
        bus.AddEventListener<GameEvent<int>>(
            events::kUpdateMission,
            {this, "mission", [this](const GameEvent<int>& e) { missions.push_back(e.data()); }});
        bus.AddEventListener<GameEvent<int>>(
            events::kGetExp,
            {this, "exp", [this](const GameEvent<int>& e) { exps.push_back(e.data()); }});
        bus.AddEventListener<GameEvent<double>>(
            events::kUpdateCoin,
            {this, "coin", [this](const GameEvent<double>& e) { coinEvents.push_back(e.data()); }});
        bus.AddEventListener<GameEvent<engine::Decimal>>(
            events::kOutputSpeed, {this, "speed", [this](const GameEvent<engine::Decimal>& e) {
                                       speedEvents.push_back(e.data());
                                   }});
    }
};

}  // namespace game::testing
