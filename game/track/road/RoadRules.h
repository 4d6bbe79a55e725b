#pragma once

namespace game::road {

// Template ids of the plain straight pieces (one drawn for runs along +x, one for runs along
// -z); only these earn revive points and speed strips.
inline constexpr int kStraightAlongX = 1;
inline constexpr int kStraightAlongZ = 8;
inline bool IsPlainStraight(int resId) {
    return resId == kStraightAlongX || resId == kStraightAlongZ;
}

// The road width of a piece of table width `tableWidth` at level race `level`: the table
// width times 1.5 - 0.01 x level up to level 29, times 1.2 from level 30 on. Single
// precision, factor first, as the car controllers compute it.
float PieceWidth(int tableWidth, int level);

// The stored results of the races against AI cars that steer the corner walls.
struct WallResults {
    int failCount = 0;     // "FailCount": races lost in a row
    int successCount = 0;  // "SuccessCount": races won in a row
};

struct CornerWalls {
    bool in = true;   // the inner corner wall "IN"
    bool out = true;  // the outer corner wall "OUT"
};

// The walls of a corner at level race `level`. `piece` counts the road's pieces up to and
// including the one that begins the new direction, `half` is half the road's piece count.
// `alternate` starts true for every road; in the band 31 to 40 it flips after every corner,
// so that walls alternate between the inside and the outside.
CornerWalls WallsForCorner(int level, int piece, int half, WallResults results, bool& alternate);

}  // namespace game::road
