/*
 * Carries a car drag from start to end: PickUpItem records the car and its cell, Update keeps the
 * copy at the mouse while isPickedItem is set, and DropDownItem clears it all.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/grid/ItemUI.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotManager.h"

namespace game {

void SlotManager::PickUpItem(ItemUI& itemUI, Slot& slot, engine::Vector2 pointer) {
    PickItemUI = &itemUI;
    pickSlot = &slot;
    isPickedItem = true;
    ItemUI* copy = pickItem.get();
    // The pick is recorded already, so a drag without a copy still runs.
    if (!copy) return;
    copy->SetItem(itemUI);
    // Placed before it is shown, so the copy does not appear at the last drag's spot.
    MovePickItemTo(pointer);
    copy->Show();
}

void SlotManager::DropDownItem() {
    isPickedItem = false;
    if (ItemUI* copy = pickItem.get()) copy->Hide();
    PickItemUI.reset();
    pickSlot.reset();
}

void SlotManager::Update() {
    if (isPickedItem) MovePickItemTo(engine::Input::mousePosition());
}

void SlotManager::MovePickItemTo(engine::Vector2 pointer) {
    ItemUI* copy = pickItem.get();
    engine::RectTransform* area = canvaRecttrans.get();
    if (!copy || !area) return;
    engine::Vector2 local;
    if (area->ScreenToLocal(pointer, local)) copy->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace game
