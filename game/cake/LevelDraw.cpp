/*
 * One generator seeded with the level number makes the draws, so their order is part of the
 * result: cake, then pattern, then colours. An extra draw in between would change what follows it.
 */
#include "game/cake/LevelDraw.h"

#include "engine/base/Random.h"

namespace game::cake {

LevelDraw DrawLevel(const CakeSet& set, int level) {
    engine::Random random(static_cast<uint32_t>(level));
    LevelDraw draw;
    std::vector<int> unlocked = set.UnlockedIndexes();
    if (unlocked.empty()) unlocked.push_back(0);
    draw.meshID = random.Range(0, static_cast<int>(unlocked.size()));
    draw.cake = unlocked[static_cast<size_t>(draw.meshID)];
    const std::vector<GoalPattern>& patterns = set.patterns[static_cast<size_t>(draw.cake)];
    draw.pattern = random.Range(0, static_cast<int>(patterns.size()));
    // A copy, since each pick is erased from it to keep colours distinct. If it runs dry,
    // regionColors ends up shorter than the pattern's regions.
    std::vector<engine::Color> pool = set.colors;
    for (size_t r = 0; r < patterns[static_cast<size_t>(draw.pattern)].regions.size(); ++r) {
        if (pool.empty()) break;
        int pick = random.Range(0, static_cast<int>(pool.size()));
        draw.regionColors.push_back(pool[static_cast<size_t>(pick)]);
        pool.erase(pool.begin() + pick);
    }
    return draw;
}

}  // namespace game::cake
