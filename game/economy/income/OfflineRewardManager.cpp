#include "game/economy/income/OfflineRewardManager.h"

#include <utility>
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

bool OfflineRewardManager::CountStartAbsence() {
    if (startCounted_) return true;
    const Absence absence = CountAbsence();
    if (absence.counted == Counted::Later) return false;
    startCounted_ = true;
    startOffered_ = absence.counted == Counted::Owed;
    return true;
}

OfflineRewardManager::Absence OfflineRewardManager::CountAbsence() {
    GameData* profile = GameData::Instance();
    if (!profile) return {};
    lastTime = profile->lastTime;
    const int64_t now = GameData::NowTicks();
    const double away = income::MinutesAway(lastTime, now).value_or(0);
    if (away < income::kMinOfflineMinutes) return {};
    // Counted before the grid holds the stored cars, the time away would pay nothing and be gone.
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid || !SlotPanel::hasInited) return {Counted::Later};

    const std::vector<income::OfflineBracket> rows = Brackets();
    const double output = grid->UpdateOutccputSpeed().ToDouble();
    const double largest = income::LargestOfflineOffer(output, rows);
    // An offer that showed in an earlier run and was never collected or closed is still the
    // player's: offered again, with whatever this absence adds.
    const double owed = offline_owed::Load(largest);
    if (owed > 0) engine::Log::Info("Offline income: offering again the offer of the last run");
    if (rows.empty()) engine::Log::Error("No offline reward rows; the offline income is 0");
    const double minutes = income::PaidOfflineMinutes(away, rows);
    if (minutes < away) {
        engine::Log::Info("Offline income: " + std::to_string(away) + " minutes away; " +
                          std::to_string(minutes) +
                          " are paid, the longest absence the table knows");
    }
    double reward =
        owed + income::OfflineReward(minutes, output, income::OfflineMultiple(minutes, rows));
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
    // The time away is spent on an offer that is owed until it is collected or closed: both
    // reach the store in the same frame.
    offline_owed::Store(reward);
    profile->lastTime = profile_text::FormatTicks(now);
    return {Counted::Owed, reward};
}

std::vector<income::OfflineBracket> OfflineRewardManager::Brackets() {
    std::vector<income::OfflineBracket> rows;
    for (const auto& row : Table<offlinerewardData>::values)
        rows.push_back({row->min_time, row->max_time, row->revenue_multiple});
    return rows;
}

bool OfflineRewardManager::CheckOffLine() {
    GameData* profile = GameData::Instance();
    if (!profile) return false;
    const Absence absence = CountAbsence();
    if (absence.counted == Counted::Later) return false;
    startCounted_ = true;
    // The start's absence may have been counted already, by a save of the run's first second.
    const bool countedAtStart = std::exchange(startOffered_, false);
    const bool offered = absence.counted == Counted::Owed || countedAtStart;
    double owed = absence.offer;
    if (absence.counted != Counted::Owed) {
        SlotPanel* grid = SlotPanel::Instance();
        const double output = grid ? grid->UpdateOutccputSpeed().ToDouble() : 0;
        owed = offline_owed::Load(income::LargestOfflineOffer(output, Brackets()));
        if (owed > 0 && !countedAtStart)
            engine::Log::Info("Offline income: offering again the offer of the last run");
    }
    // An absence counted opens the pop-up even for 0 coins (a grid without cars).
    if (!offered && owed <= 0) return false;

    auto* panel = UIManager::Instance().GetPanel<OfflineRewardPanel>(PanelType::OfflineRewardPanel);
    if (!panel) return false;
    panel->SetReward(owed);
    panel->OnEnter();
    profile->SaveData();
    return true;
}

}  // namespace game
