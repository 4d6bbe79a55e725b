/*
 * Derives one scale from the slot count and the size of this object's rectangle, then gives it to
 * the cells, the dragged copy and the merge animation.
 */
#include "game/economy/grid/GridFit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/grid/ItemUI.h"
#include "game/economy/grid/SlotLayout.h"
#include "game/economy/grid/SlotPanel.h"

namespace game {
namespace {

void ScaleTo(engine::GameObject* object, float s) {
    if (object) object->transform().setLocalScale({s, s, 1});
}

}  // namespace

void GridFit::ApplyLayout() {
    SlotPanel* panel = grid.get();
    engine::RectTransform* area = engine::RectTransform::Of(gameObject());
    if (!panel || !area) return;
    const int count = static_cast<int>(panel->slotList.size());
    const engine::Rect bounds = slot_layout::Bounds(count, cellSize);
    const float s = slot_layout::FitScale(bounds, padding, area->size());
    const engine::Vector2 centre = bounds.center();
    if (engine::RectTransform* c = cells.get()) {
        c->transform().setLocalScale({s, s, 1});
        // The centre is in grid units and the position is not, hence the factor: a centre of (100,
        // -50) at scale 0.5 gives (-50, 25).
        c->setAnchoredPosition(-centre * s);
    }
    if (engine::RectTransform* b = board.get()) {
        b->gameObject().SetActive(count > 0);
        // As a child of the cells' rectangle the board inherits the scale, so its position and
        // size stay unscaled.
        b->setAnchoredPosition(centre);
        b->setSizeDelta({bounds.width + 2 * padding, bounds.height + 2 * padding});
    }
    if (ItemUI* pick = panel->pickItem.get()) ScaleTo(&pick->gameObject(), s);
    ScaleTo(panel->spriteAnim.get(), s);
    scale_ = s;
}

}  // namespace game
