/*
 * Makes the car dropped on the showroom window the previewed one through the hub, and finishes the
 * drag.
 */
#include "game/racing/preview/PreviewSolt.h"

#include "game/economy/grid/ItemUI.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/racing/hub/GameController.h"

namespace game {

void PreviewSolt::OnDrop(engine::PointerEventData& /*e*/) {
    SlotManager* drag = SlotManager::Instance();
    if (drag && drag->isPickedItem) {
        ItemUI* dragged = drag->PickItemUI.get();
        GameController* hub = GameController::Instance();
        if (dragged && hub) hub->UpdataCarPreView(dragged->item, false);
        drag->DropDownItem();
    }
    // Runs on any drop, even when no item was picked up.
    if (SlotPanel* grid = SlotPanel::Instance()) grid->StopAnimSelectSameSlot();
}

}  // namespace game
