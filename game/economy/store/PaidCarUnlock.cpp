/*
 * Turns paid car unlocks into cars on the grid by way of a stored queue. Grant appends the new
 * unlock to the record and then delivers from the front; DeliverOwed later retries whatever is
 * still waiting. Both go through DeliverInOrder, which places cars until one does not fit and then
 * stores the rest and saves the profile. The record is read anew on each call, so no copy in
 * memory has to be kept in step.
 */
#include "game/economy/store/PaidCarUnlock.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/shop/ShopRules.h"

namespace game::paid_unlock {
namespace {

// The entries of a record that read, and whether every entry did.
std::pair<std::vector<Owed>, bool> EntriesOf(std::string_view text) {
    // Entries have the form level,levels and are joined by '-'. In "12,2-60,1" the first is kept
    // and the second dropped, because 60 is above the highest car level, and clean turns false. An
    // entry without a comma is dropped too; an empty text is a clean, empty list.
    std::vector<Owed> owed;
    bool clean = true;
    if (text.empty()) return {owed, clean};
    for (std::string_view entry : UtilTools::Split(text, '-')) {
        const size_t comma = entry.find(',');
        const auto level = engine::ParseInt(entry.substr(0, comma));
        const auto levels = comma == std::string_view::npos
                                ? std::nullopt
                                : engine::ParseInt(entry.substr(comma + 1));
        if (level && levels && *level >= 1 && *level <= Slot::kMaxCarLevel && *levels >= 1 &&
            *levels <= 3) {
            owed.push_back({*level, *levels});
        } else {
            clean = false;
        }
    }
    return {owed, clean};
}

// The strict reading: one bad entry rejects the whole text, which is how LoadOwed learns that the
// record is damaged.
std::optional<std::vector<Owed>> CleanEntries(std::string_view text) {
    auto [owed, clean] = EntriesOf(text);
    if (!clean) return std::nullopt;
    return owed;
}

// Writes what EntriesOf reads: {12, 2} and {30, 1} become "12,2-30,1". An empty list is stored as
// an empty text, meaning nothing is owed.
void StoreOwed(const std::vector<Owed>& owed) {
    std::string text;
    for (const Owed& o : owed) {
        if (!text.empty()) text += '-';
        text += std::to_string(o.carLevel) + ',' + std::to_string(o.levels);
    }
    engine::PlayerPrefs::SetString(kOwedKey, text);
}

// Maps 1 to CanBuyState::pay and 2 and 3 to the two values after it, so these enumerators must
// stay consecutive and in this order.
const char* KeyOf(int levels) {
    const shop::PaidUnlock* unlock = shop::PaidUnlockFor(
        static_cast<CanBuyState>(static_cast<int>(CanBuyState::pay) + levels - 1));
    return unlock ? unlock->key : nullptr;
}

// Places the car and raises the highest level; false when no cell is free.
bool Place(const Owed& o) {
    // The tests run from left to right and the car is created last, so a failure leaves the key
    // and the highest level untouched and the unlock can be tried again.
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid || !grid->IsHaveEmptySlot() || !grid->CreateCarItemByID(o.carLevel)) return false;
    if (const char* key = KeyOf(o.levels)) engine::PlayerPrefs::SetInt(key, o.carLevel);
    if (GameData* profile = GameData::Instance())
        profile->maxCarLevel =
            std::clamp(GameData::HighestCarLevel() + o.levels, 0, Slot::kMaxCarLevel);
    return true;
}

void ShowNewCar(int carLevel) {
    const CarItem* row = FindCarRow(carLevel);
    auto* panel = UIManager::Instance().GetPanel<NewCarPanel>(PanelType::NewCarPanel);
    if (!row || !panel) return;
    panel->OnEnter();
    panel->SetNewCar(*row);
}

}  // namespace

std::vector<Owed> LoadOwed() {
    const auto record = stored_record::Read(kOwedKey, stored_record::Holds::Text, CleanEntries,
                                            "an entry is not a car level and its levels",
                                            "the entries that read are owed");
    if (!record.damaged) return record.value.value_or(std::vector<Owed>{});
    // Stored at once, so that the record is set aside once and not at every delivery.
    const std::vector<Owed> owed = EntriesOf(record.stored).first;
    StoreOwed(owed);
    return owed;
}

// Delivers owed unlocks in the order they were paid while cells are free; the number placed.
size_t DeliverInOrder() {
    // Stops at the first unlock that cannot be placed, so a later one never overtakes an earlier
    // one.
    std::vector<Owed> owed = LoadOwed();
    size_t delivered = 0;
    while (delivered < owed.size() && Place(owed[delivered]))
        ++delivered;
    // With nothing placed the record is still right, so neither it nor the profile is written.
    if (delivered == 0) return 0;
    owed.erase(owed.begin(), owed.begin() + static_cast<long>(delivered));
    // The cars placed, the levels raised and what stays owed reach the store together.
    StoreOwed(owed);
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    return delivered;
}

// The unlock is stored before delivery is tried, so it is already on record if no cell is free.
bool Grant(int carLevel, int levels) {
    std::vector<Owed> owed = LoadOwed();
    owed.push_back({carLevel, levels});
    StoreOwed(owed);
    DeliverInOrder();
    // The new unlock is last in the queue, so an empty queue means that it was placed too.
    if (LoadOwed().empty()) return true;
    engine::Log::Info("Paid car of level " + std::to_string(carLevel) + " waits for a free cell");
    return false;
}

void DeliverOwed() {
    const std::vector<Owed> owed = LoadOwed();
    const size_t delivered = owed.empty() ? 0 : DeliverInOrder();
    // owed is the list from before the delivery. With three owed and two placed, owed[1] is the
    // last car delivered.
    if (delivered > 0) ShowNewCar(owed[delivered - 1].carLevel);
}

}  // namespace game::paid_unlock
