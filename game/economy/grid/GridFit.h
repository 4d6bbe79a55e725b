#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class SlotPanel;

// Fits the merge grid's cells into the grid's rectangle at every canvas layout: the cells keep
// their positions in the grid's own units (slot_layout), and the rectangle that holds them is
// scaled (never above 1) and moved so that the cells and their board sit centred inside. The
// floating copy of a dragged car and the merge animation take the same scale, so a car looks
// the same size in its cell, in the pointer's hand and while it merges.
class GridFit : public engine::LayoutGroup {
  public:
    // The grid whose cells are counted, the rectangle of the cells, and the board behind them
    // (a child of the cells' rectangle).
    engine::Ref<SlotPanel> grid;
    engine::Ref<engine::RectTransform> cells, board;
    // One cell as laid out (its template size times its scale), and the board's margin around
    // the cells, in grid units.
    engine::Vector2 cellSize{176, 168};
    float padding = 16;

    void ApplyLayout() override;

    // The scale the cells were last given.
    float scale() const { return scale_; }

  private:
    float scale_ = 1;
};

}  // namespace game
