#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "game/cake/CakeSet.h"

namespace game::cake {

// What one level plays: the cake (an index into CakeSet::cakes), its goal pattern, and one
// colour per region of it, no colour twice.
struct LevelDraw {
    int cake = 0;
    int meshID = 0;  // position of the cake in the unlocked list
    int pattern = 0;
    std::vector<engine::Color> regionColors;
};

// The draw of a level from a generator seeded with the level number: the same level with the
// same unlocked cakes and pool always draws the same cake, pattern and colours. The pattern is
// one of the drawn cake's own (the patterns follow the cake, not its place in the unlocked
// list, so unlocking a cake never gives another cake a pattern made for a different shape).
// The set must be a valid one (CakeSet); with no unlocked cake the first cake is played.
LevelDraw DrawLevel(const CakeSet& set, int level);

}  // namespace game::cake
