#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GridWorld.h"
#include "engine/base/DateTime.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/java/JavaBridge.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/StoreTemplates.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/sdk/PersistentObjects.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/sdk/RuxCfgApi.h"

namespace game::testing {

// The wall clock set before the grid's profile loads, so that the game's time starts there.
struct StoreClock {
    StoreClock() { engine::DateTime::SetNowOverride(kNow); }
    static inline const engine::DateTime kNow{2026, 12, 18, 21, 30, 0};
};

// The merge grid with the entitlement record and the store's templates, on a wall clock that
// stands still unless a test moves it.
class StoreWorld : public StoreClock, public GridWorld {
  protected:
    explicit StoreWorld(std::string planeInfo = "5-4-0-0", int maxCarLevel = 5)
        : GridWorld(std::move(planeInfo), maxCarLevel) {
        RegisterStoreTemplates();
    }
    ~StoreWorld() override { engine::DateTime::SetNowOverride(std::nullopt); }

    // A new start of the record, as the scene makes it; its daily payout runs on the next
    // frame.
    HuaWeiVipController& StartRecord(bool open = true) {
        if (record_) scene.DestroyImmediate(*record_);
        record_ = &scene.CreateObject("HuaWeiVipController");
        record_->SetActive(false);
        record_->AddComponent<HuaWeiVipController>().IsOpenVIP = open;
        record_->SetActive(true);
        return *HuaWeiVipController::ins();
    }
    // The wall clock moved to `at`; ahead of the game's now, the run plays on to it in one long
    // frame, as the game's time runs with the run alone.
    void SetNow(engine::DateTime at) {
        const int64_t ahead = at.Ticks() - GameData::NowTicks();
        engine::DateTime::SetNowOverride(at);
        if (ahead > 0) Frames(1, static_cast<double>(ahead) / engine::TimeSpan::kTicksPerSecond);
    }

    template <class Panel>
    Panel& Open(PanelType type) {
        auto* panel = UIManager::Instance().GetPanel<Panel>(type);
        EXPECT_NE(panel, nullptr);
        panel->OnEnter();
        return *panel;
    }
    int Diamonds() const { return static_cast<int>(profile->diamondsNum.ToDouble()); }
    // The diamonds the store holds now (the grants save at once).
    int StoredDiamonds() const {
        return static_cast<int>(
            profile_text::ParseUserRecord(engine::PlayerPrefs::GetString("Zorvan_UserData"))
                .diamonds.ToDouble());
    }
    static std::string Text(std::string_view key) { return engine::PlayerPrefs::GetString(key); }
    static int Int(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }

  private:
    engine::GameObject* record_ = nullptr;
};

// The same with the fake Java SDK: purchases wait for its answer.
class StoreWithSdk : public StoreWorld {
  protected:
    StoreWithSdk() { platform::CreatePersistentObjects(scene); }
    ~StoreWithSdk() override {
        engine::JavaBridge::Reset();
        RuxCfg::moduleStates.clear();
        Rux::SDK::zazirudar::Manager::config.reset();
        Rux::CFG::Api::_synced = true;
        Rux::CFG::Api::_shield = true;
        Rux::CFG::Api::waitList.clear();
    }
    // The Java side's answer to a recorded call, delivered at once.
    void Answer(const engine::FakeJavaSdk::Call& call, std::string_view event,
                std::string_view payload = "") {
        const std::string cbi = platform::ParseJson(call.json()).at("cbi").get<std::string>();
        engine::FakeJavaSdk::Send(std::string(Rux::CallbackManager::kObjectName),
                                  std::string(Rux::CallbackManager::kMethod),
                                  cbi + "|" + std::string(event) + "|" + std::string(payload));
        engine::JavaBridge::Pump(scene);
    }
    std::vector<engine::FakeJavaSdk::Call> Purchases() const {
        return sdk.CallsTo("rux.IAP.ExApi", "Purchase");
    }
    std::vector<engine::FakeJavaSdk::Call> Consumed() const {
        return sdk.CallsTo("rux.IAP.ExApi", "Consume");
    }

    engine::FakeJavaSdk sdk{{"rux.ADS.ExApi", "rux.GSA.ExApi", "rux.IAP.ExApi", "rux.APP.ExApi",
                             "rux.CFG.ExApi", "rux.CFG.Api", "rux.sdk.reyun.Api",
                             "rux.tools.hostkit.AppHelper", "rux.sdk.zazirudar.launch"}};
};

}  // namespace game::testing
