#pragma once

#include "engine/scene/Math.h"
#include "engine/ui/Rect.h"

namespace game {

// Where the cells of the merge grid sit, in the grid's canvas units: up to four cells in two
// rows of two from the top left; from five on, rows of three with the last row centred.
namespace slot_layout {

constexpr int kMaxSlots = 12;

// The anchored position of cell `index` (from 0) of a grid of `count` cells (1 to 12).
engine::Vector2 Position(int index, int count);

// The grid's earlier layout, for cells at `kWideScale`: a grid of 263.6 units with rows at
// y = 203.3, -16.2 and -235.7; two cells a row up to six (a fifth alone in the middle), three a
// row up to nine, four a row up to twelve, and from five cells on the last row centred.
inline constexpr float kWideScale = 0.75f;
engine::Vector2 WidePosition(int index, int count);

// The rectangle the cells of a grid of `count` cells cover, each `cell` large around its
// position, in the grid's units; empty at the origin for no cells.
engine::Rect Bounds(int count, engine::Vector2 cell);

// The scale that fits `bounds` with `padding` (grid units) on every side into `area` (the
// units of the grid's parent): the largest that fits, but never above 1, so a small grid keeps
// its cells' own size.
float FitScale(const engine::Rect& bounds, float padding, engine::Vector2 area);

}  // namespace slot_layout
}  // namespace game
