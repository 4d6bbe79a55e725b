/*
 * Works out road width and corner walls from the level; the only state kept between calls is the
 * caller's `alternate`, so corners must be asked for in road order.
 */
#include "game/track/road/RoadRules.h"

namespace game::road {

float PieceWidth(int tableWidth, int level) {
    const float factor = level <= 29 ? 1.5f - 0.01f * static_cast<float>(level) : 1.2f;
    return static_cast<float>(tableWidth) * factor;
}

CornerWalls WallsForCorner(int level, int piece, int half, WallResults results, bool& alternate) {
    const bool firstHalf = piece < half;
    const int fail = results.failCount;
    const int success = results.successCount;
    if (level <= 10) return {true, true};
    if (level <= 20) return {firstHalf || fail >= 1, true};
    if (level <= 30) return {firstHalf || fail >= 2, firstHalf ? fail >= 1 : true};
    if (level <= 40) {
        CornerWalls walls;
        // Starting from true, two wins give the outer wall, then the inner; a single loss gives
        // none, then the inner.
        if (success >= 2) {
            walls = {!alternate, alternate};
        } else if (fail == 1) {
            walls = {!alternate, false};
        } else {
            walls = {false, false};
        }
        alternate = !alternate;
        return walls;
    }
    return {false, false};
}

}  // namespace game::road
