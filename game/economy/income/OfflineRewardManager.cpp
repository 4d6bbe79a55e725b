#include "game/economy/income/OfflineRewardManager.h"

#include <vector>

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
#include "game/economy/income/OfflineRewardOwed.h"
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
    const int64_t now = GameData::NowTicks();
    const double away = income::MinutesAway(lastTime, now).value_or(0);
    std::vector<income::OfflineBracket> rows;
    for (const auto& row : Table<offlinerewardData>::values)
        rows.push_back({row->min_time, row->max_time, row->revenue_multiple});
    SlotPanel* grid = SlotPanel::Instance();
    const double output = grid ? grid->UpdateOutccputSpeed().ToDouble() : 0;
    const double largest = income::LargestOfflineOffer(output, rows);
    // An offer that showed in an earlier run and was never collected or closed is still the
    // player's: offered again, with whatever this absence adds.
    const double owed = offline_owed::Load(largest);
    const bool offered = away >= income::kMinOfflineMinutes;
    if (!offered && owed <= 0) return false;

    double reward = owed;
    if (offered) {
        if (rows.empty()) engine::Log::Error("No offline reward rows; the offline income is 0");
        const double minutes = income::PaidOfflineMinutes(away, rows);
        if (minutes < away) {
            engine::Log::Info("Offline income: " + std::to_string(away) + " minutes away; " +
                              std::to_string(minutes) +
                              " are paid, the longest absence the table knows");
        }
        reward += income::OfflineReward(minutes, output, income::OfflineMultiple(minutes, rows));
    }
    if (owed > 0) engine::Log::Info("Offline income: offering again the offer of the last run");
    if (reward > largest) {
        // An owed offer and a new absence together: one offer never pays for more than the
        // table's longest absence, so neither do two that a kill joined (kept owed as it is, a
        // larger one would be no offer the table makes).
        engine::Log::Info("Offline income: the owed offer and this absence's, " +
                          profile_text::FormatCoin(reward) +
                          " coins, pay at most the longest absence, " +
                          profile_text::FormatCoin(largest));
        reward = largest;
    }

    auto* panel = UIManager::Instance().GetPanel<OfflineRewardPanel>(PanelType::OfflineRewardPanel);
    if (!panel) return false;
    panel->SetReward(reward);
    panel->OnEnter();
    // The time away is spent on an offer that is owed until it is collected or closed: both
    // reach the store in the same frame.
    offline_owed::Store(reward);
    profile->lastTime = profile_text::FormatTicks(now);
    profile->SaveData();
    return true;
}

}  // namespace game
