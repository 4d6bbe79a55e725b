#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/data/CarItem.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/TryCarPanel.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/OfflineRewardManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/tasks/TaskPanel.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/ResultPanel.h"

namespace game::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "zorvan-profile-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Panels that remember what the profile and the hub told them.
class RecordingMainPanel : public MainPanel {
  public:
    int entered = 0;
    double coin = -1;
    engine::Decimal speed;
    int level = 0, exp = -1, levelUpExp = 0;
    // Records only: the real screen's first frame is not part of these tests.
    void Start() override {}
    void OnEnter() override { ++entered; }
    void UpdateCoin(double c) override { coin = c; }
    void UpdateOutputSpeed(const engine::Decimal& s) override { speed = s; }
    void UpdateUserInfo(int l, int e, int n) override {
        level = l;
        exp = e;
        levelUpExp = n;
    }
};

class RecordingLevelUpPanel : public LevelUpPanel {
  public:
    int entered = 0, rewards = 0, addedSlots = -1, diamonds = 0;
    engine::Decimal coins;
    double coin = -1;
    void OnEnter() override { ++entered; }
    void UpdateCoin(double c) override { coin = c; }
    void GetReward(int added, const engine::Decimal& c, int d) override {
        ++rewards;
        addedSlots = added;
        coins = c;
        diamonds = d;
    }
};

class RecordingTaskPanel : public TaskPanel {
  public:
    int lastCode = 0, calls = 0;
    void UpdateMissionState(int code) override {
        lastCode = code;
        ++calls;
    }
};

class RecordingTryCarPanel : public TryCarPanel {
  public:
    int triggered = 0;
    void TriggerTryCar() override { ++triggered; }
};

class RecordingResultPanel : public ResultPanel {
  public:
    double coin = -1;
    void UpdateCoin(double c) override { coin = c; }
};

class RecordingPreview : public PreviewCam {
  public:
    int inits = 0, clears = 0;
    CarItem car;
    void Init(const CarItem& c, engine::GameObject& model) override {
        ++inits;
        car = c;
        model.transform().SetParent(transform().GetChild(0), false);
    }
    void ClearEffect() override { ++clears; }
};

void RegisterTestTemplates();

// The scene objects the profile and the hub need, on a store bound to the settings facade.
// Components are created in the order the calls come, as the game's scene builder does.
class ProfileWorld {
  public:
    explicit ProfileWorld(std::unique_ptr<engine::KeyValueStore> store = nullptr);
    ~ProfileWorld();

    GameData& AddProfile() { return scripts->AddComponent<GameData>(); }
    GameController& AddHub();
    SlotPanel& AddGrid();
    // Frames of `dt` seconds each.
    void Frames(int n, double dt = 0.1);

    std::string Grid() const;  // the grid's cells as a slot record

    std::unique_ptr<engine::KeyValueStore> store;
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop{scene, clock};
    engine::GameObject* scripts = nullptr;
    engine::GameObject* carRoot = nullptr;
    engine::GameObject* preview = nullptr;
};

inline RecordingMainPanel* Main() {
    return UIManager::Instance().GetPanel<RecordingMainPanel>(PanelType::MainPanel);
}

}  // namespace game::testing
