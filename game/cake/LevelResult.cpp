/*
 * Fixed thresholds turn a match, a level number or a blob count into the result's stars, words and
 * next step.
 */
#include "game/cake/LevelResult.h"

#include <algorithm>

namespace game::cake {

int StarsForMatch(float match) {
    return (match > 0.2f ? 1 : 0) + (match > 0.5f ? 1 : 0) + (match >= 0.9f ? 1 : 0);
}

// Written as a negation so that a match that is not a number also replays.
bool ReplaysLevel(float match) {
    return !(match > 0.5f);
}

int AverageSeconds(int level) {
    // Integer division makes steps: level 9 gives 8, level 25 gives 12.
    return 8 + 2 * (level / 10);
}

bool InterstitialAfter(int level) {
    return level % 3 == 0;
}

bool IcingFull(int placed, int needed) {
    return static_cast<float>(placed) / static_cast<float>(std::max(1, needed)) >= 0.97f;
}

ResultWords WordsFor(int stars) {
    switch (stars) {
        case 3:
            return {"很棒", "获得三颗星", false};
        case 2:
            return {"一般", "获得二颗星", false};
        case 1:
            return {"较差", "获得一颗星", true};
        default:
            return {"很差", "未获得一颗星", true};
    }
}

}  // namespace game::cake
