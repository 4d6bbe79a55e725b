#pragma once

#include "engine/scene/Math.h"

namespace game {

// Where the cells of the merge grid sit, in the grid's canvas units: up to four cells in two
// rows of two from the top left; from five on, rows of three with the last row centred.
namespace slot_layout {

constexpr int kMaxSlots = 12;

// The anchored position of cell `index` (from 0) of a grid of `count` cells (1 to 12).
engine::Vector2 Position(int index, int count);

}  // namespace slot_layout
}  // namespace game
