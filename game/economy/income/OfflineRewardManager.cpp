#include "game/economy/income/OfflineRewardManager.h"

#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/income/OfflineRewardPanel.h"

namespace game {

engine::Ref<OfflineRewardManager> OfflineRewardManager::instance_;

OfflineRewardManager* OfflineRewardManager::Instance() {
    return FindOnScripts(instance_);
}

void OfflineRewardManager::Start() {
    TimerManager::AddDelayTimer(
        kWaitTimer, kWaitSeconds,
        TimerManagerHandler(*this, [this](const TimerArgs&) { CheckOffLine(); }));
}

void OfflineRewardManager::OnDestroy() {
    TimerManager::Destroy(kWaitTimer);
}

bool OfflineRewardManager::CheckOffLine() {
    GameData* profile = GameData::Instance();
    if (!profile) return false;
    lastTime = profile->lastTime;
    const int64_t now = engine::DateTime::Now().Ticks();
    const double away = income::MinutesAway(lastTime, now).value_or(0);
    if (away < income::kMinOfflineMinutes) return false;

    std::vector<income::OfflineBracket> rows;
    for (const auto& row : Table<offlinerewardData>::values)
        rows.push_back({row->min_time, row->max_time, row->revenue_multiple});
    if (rows.empty()) engine::Log::Error("No offline reward rows; the offline income is 0");
    const double minutes = income::PaidOfflineMinutes(away, rows);
    if (minutes < away) {
        engine::Log::Info("Offline income: " + std::to_string(away) + " minutes away; " +
                          std::to_string(minutes) +
                          " are paid, the longest absence the table knows");
    }
    SlotPanel* grid = SlotPanel::Instance();
    const double output = grid ? grid->UpdateOutccputSpeed().ToDouble() : 0;
    const double reward =
        income::OfflineReward(minutes, output, income::OfflineMultiple(minutes, rows));

    auto* panel = UIManager::Instance().GetPanel<OfflineRewardPanel>(PanelType::OfflineRewardPanel);
    if (!panel) return false;
    panel->SetReward(reward);
    panel->OnEnter();
    profile->lastTime = profile_text::FormatTicks(now);
    profile->SaveData();
    return true;
}

}  // namespace game
