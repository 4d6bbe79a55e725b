#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "game/cake/CakeData.h"

namespace game::cake {

// An axis-aligned region of a goal pattern, in the goal cake's own space.
struct RegionBox {
    engine::Vector3 min{0};
    engine::Vector3 max{0};
    bool Contains(const engine::Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
};

// A goal pattern: its regions in order (a later region wins where they overlap).
struct GoalPattern {
    std::vector<RegionBox> regions;
};

// Everything the mini-game reads from its tables: the cakes in index order, the goal patterns
// of each cake (patterns[i] belongs to cakes[i], whatever the unlock state), and the colour pool.
//
// A set that comes out of Load or Parse always holds at least one unlocked-from-the-start cake,
// at least one pattern per cake, and no pattern with more regions than the pool has colours:
// rows that break this are dropped with a log line, and a table without any usable cake is
// replaced by one round cake, so a level can always be set up.
struct CakeSet {
    std::vector<CakeData> cakes;
    std::vector<std::vector<GoalPattern>> patterns;
    std::vector<engine::Color> colors;

    // The texts of the three tables (cakeDataObj, cakePatternDataObj, cakeColorDataObj).
    // Every problem is logged as an error and listed in `problems`.
    static CakeSet Parse(std::string_view cakes, std::string_view patterns, std::string_view colors,
                         std::vector<std::string>* problems = nullptr);
    // The three tables from the data folder (TextAssets).
    static CakeSet Load(std::vector<std::string>* problems = nullptr);
    // One plain round cake with two halves and four colours: the fallback.
    static CakeSet Fallback();

    // Indexes into `cakes` of the unlocked cakes, in table order.
    std::vector<int> UnlockedIndexes() const;
    // Position of the cake of that name in `cakes`, or -1.
    int Find(std::string_view name) const;
};

}  // namespace game::cake
