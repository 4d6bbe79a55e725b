/*
 * Grows the merge grid by one cell per call and asks the profile for the first fill when the grid
 * wakes.
 */
#include "game/economy/SlotPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/core/SlotManager.h"

namespace game {

engine::Ref<SlotPanel> SlotPanel::instance_;
bool SlotPanel::hasInited = false;

void SlotPanel::Awake() {
    // Set before the profile is asked to build, because Instance() answers from it.
    instance_ = this;
    if (!hasInited) {
        if (GameData* data = GameData::Instance()) data->InitSlotPanel();
    }
}

void SlotPanel::SpawnNewSlotPro(int CarID) {
    if (static_cast<int>(slotList.size()) >= kMaxSlots) return;
    engine::GameObject& cell = gameObject().AddChild("Slot" + std::to_string(slotList.size()));
    Slot& slot = cell.AddComponent<Slot>();
    if (CarID != 0) {
        ItemUI& car = cell.AddChild("ItemUI").AddComponent<ItemUI>();
        if (SlotManager* tables = SlotManager::Instance()) {
            car.carItem = tables->GetCarItemById(CarID);
        } else {
            // Without the tables only the level is known; the other car fields keep their
            // defaults.
            car.carItem.ID = CarID;
        }
        slot.carItemUI = &car;
    }
    slotList.emplace_back(&slot);
}

void SlotPanel::StartCheckADCar(int boxType) {
    adCarBoxType_ = boxType;
}

}  // namespace game
