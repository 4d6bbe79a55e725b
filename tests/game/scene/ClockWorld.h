#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/daily/LotteryPanel.h"
#include "game/economy/daily/QvQianDao.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "tests/game/scene/GameWorld.h"

namespace game_test {

// The real game started again and again with the device clock set by hand, as a player moves
// it between runs; the device clock stands still within a run unless a test moves it or plays
// on (Play), while the game's time runs with the run. The profile is
// a returning player's: tutorial done, level race 30 (the challenge is open), 100 diamonds, a
// grid of a level-5 and a level-10 car.
class ClockWorld : public ::testing::Test {
  protected:
    ClockWorld() {
        Store({{"Zorvan_UserData", "5-0-0-100-4"}, {"planeInfo", "5-10-0-0"}});
        StoreInt("FirstStart", 1);
        StoreInt("IsGuide", 1);
        StoreInt("maxCarLevel", 10);
        StoreInt("levelId", 30);
    }
    ~ClockWorld() override {
        w.Close();
        engine::DateTime::SetNowOverride(std::nullopt);
    }

    // Texts stored into the profile while the game is closed.
    void Store(const std::vector<std::pair<std::string, std::string>>& keys) {
        auto store = engine::KeyValueStore::Open(w.profileFolder());
        ASSERT_TRUE(store);
        for (const auto& [key, value] : keys)
            store->SetString(key, value);
        store->Save();
    }
    void StoreInt(const std::string& key, int value) {
        auto store = engine::KeyValueStore::Open(w.profileFolder());
        ASSERT_TRUE(store);
        store->SetInt(key, value);
        store->Save();
    }
    // What the profile holds under `key` (the game closed or running).
    std::string Stored(const std::string& key) {
        if (running_) return engine::PlayerPrefs::GetString(key, "<none>");
        auto store = engine::KeyValueStore::Open(w.profileFolder());
        return store ? store->GetString(key, "<none>") : "<no store>";
    }

    // A start with the device clock at `at`; the game's creation and first frame, then a
    // little more than a second, so that the start's checks (offline income, sign-in) have run.
    void StartAt(engine::DateTime at) {
        engine::DateTime::SetNowOverride(at);
        ASSERT_TRUE(w.Start());
        running_ = true;
        w.Run(1.2);
    }
    // The window closed: a last save.
    void Close() {
        w.Close();
        running_ = false;
    }
    void Restart(engine::DateTime at) {
        Close();
        StartAt(at);
    }
    void MoveClock(engine::DateTime at) { engine::DateTime::SetNowOverride(at); }
    // The game played on for `seconds`, the device clock running with it.
    void Play(double seconds) {
        const engine::DateTime start = engine::DateTime::Now();
        for (double played = 0; played < seconds; played += 1) {
            MoveClock(start.AddSeconds(played));
            w.Run(std::min(1.0, seconds - played));
        }
        MoveClock(start.AddSeconds(seconds));
    }

    static game::GameData& Profile() { return *game::GameData::Instance(); }
    // The run's own time since the profile loaded, before the first frame, in ticks.
    static int64_t RunTicks() {
        return std::llround(engine::Time::realtimeSinceStartup() *
                            static_cast<double>(engine::TimeSpan::kTicksPerSecond));
    }
    // The game's time when this run started: its now less the run's time.
    static int64_t StartMoment() { return game::GameData::NowTicks() - RunTicks(); }
    static int Diamonds() { return static_cast<int>(Profile().diamondsNum.ToDouble()); }
    static game::QvQianDao& Calendar() {
        return dynamic_cast<game::QvQianDao&>(*game::QvAdManager::Instance()->qiandaoScript);
    }
    // The free lottery draws as the lottery panel counts them when it opens.
    static int FreeDraws() {
        auto* lottery =
            game::UIManager::Instance().GetPanel<game::LotteryPanel>(game::PanelType::LotteryPanel);
        lottery->OnEnter();
        const int draws = Profile().freeLotteryCount;
        lottery->OnExit();
        return draws;
    }
    // The coins of the offline pop-up when it is open.
    static std::optional<double> OfflineOffer() {
        game::UIManager& panels = game::UIManager::Instance();
        if (!panels.IsGetPanel(game::PanelType::OfflineRewardPanel)) return std::nullopt;
        auto* panel =
            panels.GetPanel<game::OfflineRewardPanel>(game::PanelType::OfflineRewardPanel);
        if (!panel->gameObject().activeSelf()) return std::nullopt;
        return panel->reward;
    }
    static double GridOutput() {
        return game::SlotPanel::Instance()->UpdateOutccputSpeed().ToDouble();
    }

    GameWorld w;

  private:
    bool running_ = false;
};

}  // namespace game_test
