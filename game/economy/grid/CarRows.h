#pragma once

#include "game/core/data/CarItem.h"

namespace game {

// The car row of a level from the car table on "Scripts"; null, with a log line, for a level
// without a row (or before the table is there).
const CarItem* FindCarRow(int level);

}  // namespace game
