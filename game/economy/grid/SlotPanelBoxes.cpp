/*
 * Puts gift boxes into empty cells of the grid, from repeating timers and from a queue of owed
 * boxes. Start restores the stored boxes first and, if any are owed, starts the delivery timer,
 * whose ticks move boxes from owedBoxes_ into cells until the queue is empty. The queue's length
 * and the free-car count are brought into step at each of these stages, and the stored records are
 * rewritten after a change so that a restart finds the same state.
 */
#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/GiftRecords.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/store/HuaWeiVipController.h"

// The grid's gift boxes: the three box timers, the delivery of the free cars the race hub owes,
// and the stored boxes and owed cars that a restart brings back.
namespace game {

namespace {
constexpr int kFreeBox = 1;
constexpr int kSuperSupplyBox = 5;

// The offer box of a paid-package draw r in 0..99.
int PayPackageBox(int r) {
    // The limits are cumulative: 0..49 gives 6, 50..79 gives 7, 80..94 gives 8 and 95..99 gives 9.
    if (r < 50) return 6;
    if (r < 80) return 7;
    if (r < 95) return 8;
    return 9;
}

bool ShopOpen() {
    UIManager& panels = UIManager::Instance();
    if (!panels.IsGetPanel(PanelType::ShopPanel)) return false;
    BasePanel* shop = panels.GetPanel(PanelType::ShopPanel);
    // A shop panel can exist while hidden, so only an active object counts as open.
    return shop && shop->gameObject().activeSelf();
}
}  // namespace

void SlotPanel::StartBoxTimers() {
    TimerManager::AddTimerRepeat(
        kRandomBoxTimer, kRandomBoxSeconds,
        TimerManagerHandler(*this, [this](const TimerArgs&) { RandomCreateBox(); }));
    TimerManager::AddTimerRepeat(
        kSuperSupplyTimer, kSuperSupplySeconds,
        TimerManagerHandler(*this, [this](const TimerArgs&) { SuperSupplyCreateBox(); }));
}

void SlotPanel::Start() {
    RestoreBoxes();
    // Crit charges kept from the last run show on the main screen's crit machine.
    if (Slot::goldNum > 0 && UIManager::Instance().IsGetPanel(PanelType::MainPanel)) {
        if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
            main->UpdateCritState();
    }
    HuaWeiVipController* vip = HuaWeiVipController::ins();
    if (vip && vip->IsOpenVIP) {
        TimerManager::AddTimerRepeat(
            kPayPackageTimer, kPayPackageSeconds,
            TimerManagerHandler(*this, [this](const TimerArgs&) { PayPackage(); }));
    }
}

void SlotPanel::DropBoxInRandomCell(int boxType) {
    const std::vector<Slot*> empty = FindEmptySlot();
    if (empty.empty()) return;
    // Draw leaves out its upper bound, so passing the size reaches every empty cell and never runs
    // past the end.
    empty[static_cast<size_t>(Draw(0, static_cast<int>(empty.size())))]->AddBox(boxType);
    StoreBoxes();
}

void SlotPanel::RandomCreateBox() {
    if (GameData::HighestCarLevel() == 1) return;
    DropBoxInRandomCell(kFreeBox);
}

void SlotPanel::SuperSupplyCreateBox() {
    if (GameData::HighestCarLevel() == 1) return;
    DropBoxInRandomCell(kSuperSupplyBox);
}

void SlotPanel::PayPackage() {
    if (GameData::HighestCarLevel() == 1) return;
    if (ShopOpen()) return;
    // Tested before the draw, so a full grid uses up no random number.
    if (!IsHaveEmptySlot()) return;
    DropBoxInRandomCell(PayPackageBox(Draw(0, 100)));
}

void SlotPanel::StartCheckADCar(int boxType) {
    adCarBoxType_ = boxType;
    // The free-car count must already include the new cars. With a count of 5 and 3 boxes queued,
    // two of boxType are appended and the three older ones keep their types.
    const int owed = std::max(0, economy::FreeCarCount());
    const int queued = static_cast<int>(owedBoxes_.size());
    if (owed > queued) {
        owedBoxes_.insert(owedBoxes_.end(), static_cast<size_t>(owed - queued), boxType);
    } else if (owed < queued) {
        // Shrinking cuts from the end, so the boxes queued first stay owed.
        owedBoxes_.resize(static_cast<size_t>(owed));
    }
    gift_records::StoreOwedBoxes(owedBoxes_);
    // A delivery timer still running at this point stops itself on its next tick, when it finds
    // the queue empty.
    if (owedBoxes_.empty()) return;
    TimerManager::AddTimerRepeat(
        kCheckADCarTimer, kCheckADCarSeconds,
        TimerManagerHandler(*this, [this](const TimerArgs&) { DeliverOwedBoxes(); }));
}

void SlotPanel::DeliverOwedBoxes() {
    if (owedBoxes_.empty()) {
        TimerManager::Destroy(kCheckADCarTimer);
        return;
    }
    const std::vector<Slot*> empty = FindEmptySlot();
    // A full grid leaves both queue and timer alone, so delivery is tried again on the next tick.
    if (empty.empty()) return;
    size_t dropped = 0;
    // One tick fills as many cells as it can: with 5 owed and 3 empty cells, 3 drop and 2 stay
    // queued.
    for (Slot* cell : empty) {
        if (dropped == owedBoxes_.size()) break;
        cell->AddBox(owedBoxes_[dropped++]);
    }
    owedBoxes_.erase(owedBoxes_.begin(), owedBoxes_.begin() + static_cast<long>(dropped));
    economy::SetFreeCarCount(static_cast<int>(owedBoxes_.size()));
    // What is owed and what is shown change together, in one frame's commit.
    gift_records::StoreOwedBoxes(owedBoxes_);
    StoreBoxes();
    if (owedBoxes_.empty()) TimerManager::Destroy(kCheckADCarTimer);
}

void SlotPanel::StoreBoxes() const {
    std::vector<int> types;
    types.reserve(slotList.size());
    for (const auto& cell : slotList) {
        const Slot* slot = cell.get();
        // Cells without a box still write a 0, because RestoreBoxes matches entries to cells by
        // index.
        types.push_back(slot && slot->IsDisplayBox() ? slot->isbox : 0);
    }
    gift_records::StoreGridBoxes(types);
}

void SlotPanel::RestoreOwedBoxes() {
    owedBoxes_ = gift_records::LoadOwedBoxes();
    // Adds to the count instead of replacing it, so cars already counted are kept. StartCheckADCar
    // would otherwise trim the restored queue down to the smaller count.
    if (!owedBoxes_.empty())
        economy::SetFreeCarCount(economy::FreeCarCount() + static_cast<int>(owedBoxes_.size()));
}

void SlotPanel::RestoreBoxes() {
    const std::vector<int> shown = gift_records::LoadGridBoxes();
    for (size_t i = 0; i < shown.size() && i < slotList.size(); ++i) {
        Slot* slot = slotList[i].get();
        if (shown[i] == 0 || !slot) continue;
        if (!slot->isEmpty()) {
            engine::Log::Warning("Stored gift box in cell " + std::to_string(i) +
                                 " meets a car; the box is owed again");
            // The queue and the count grow together; raising only the queue would make
            // StartCheckADCar cut this box off again.
            owedBoxes_.push_back(shown[i]);
            economy::SetFreeCarCount(economy::FreeCarCount() + 1);
            continue;
        }
        slot->ShowLandedBox(shown[i]);
    }
    StoreBoxes();
    // The last type is passed because it would also serve any counted cars that have no queue
    // entry yet.
    if (!owedBoxes_.empty()) StartCheckADCar(owedBoxes_.back());
}

}  // namespace game
