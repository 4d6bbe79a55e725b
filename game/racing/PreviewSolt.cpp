/*
 * Lets a car dragged from the grid be dropped on the preview, which then shows that car.
 */
#include "game/racing/PreviewSolt.h"

#include "game/economy/ItemUI.h"
#include "game/economy/SlotManager.h"
#include "game/economy/SlotPanel.h"
#include "game/racing/GameController.h"

namespace game {

void PreviewSolt::OnDrop(engine::PointerEventData& /*e*/) {
    SlotManager* drag = SlotManager::Instance();
    if (drag && drag->isPickedItem) {
        ItemUI* dragged = drag->PickItemUI.get();
        GameController* hub = GameController::Instance();
        // Comes before DropDownItem, so the item is read while the drag still holds it.
        if (dragged && hub) hub->UpdataCarPreView(dragged->item, false);
        drag->DropDownItem();
    }
    if (SlotPanel* grid = SlotPanel::Instance()) grid->StopAnimSelectSameSlot();
}

}  // namespace game
