#include <gtest/gtest.h>

#include "game/track/road/RoadRules.h"

namespace game::road {
namespace {

TEST(RoadWidth, FactorFallsByTheLevelUpTo29AndIs1Point2From30) {
    struct Case {
        int level;
        float width;
    };
    for (const Case c : {Case{1, 14.9f}, Case{29, 12.1f}, Case{30, 12.0f}, Case{3000, 12.0f}}) {
        EXPECT_FLOAT_EQ(PieceWidth(10, c.level), c.width) << c.level;
    }
    // Single precision, the factor first: exactly what the car controllers compute.
    EXPECT_EQ(PieceWidth(10, 1), 10.0f * (1.5f - 0.01f * 1.0f));
}

TEST(CornerWalls, FollowTheLevelBandTheRoadHalfAndTheStoredResults) {
    struct Case {
        int level, piece, fail, success;
        bool in, out;
    };
    const int half = 10;
    const Case cases[] = {
        // 1 to 10: both walls always.
        {1, 15, 3, 3, true, true},
        {10, 15, 0, 0, true, true},
        // 11 to 20: the inner wall goes in the second half unless a race was lost.
        {11, 9, 0, 0, true, true},
        {20, 10, 0, 0, false, true},
        {15, 12, 1, 0, true, true},
        // 21 to 30: first half outer wall only after a loss; second half inner after two.
        {21, 3, 0, 0, true, false},
        {30, 3, 1, 0, true, true},
        {25, 12, 1, 0, false, true},
        {25, 12, 2, 0, true, true},
        // 41 and above: none.
        {41, 1, 5, 5, false, false},
        {3000, 1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        bool alternate = true;
        const CornerWalls walls =
            WallsForCorner(c.level, c.piece, half, {c.fail, c.success}, alternate);
        EXPECT_EQ(walls.in, c.in) << "level " << c.level << " piece " << c.piece;
        EXPECT_EQ(walls.out, c.out) << "level " << c.level << " piece " << c.piece;
        EXPECT_TRUE(alternate) << "only the band 31 to 40 flips the flag";
    }
}

TEST(CornerWalls, Band31To40AlternatesAfterEveryCorner) {
    struct Case {
        int fail, success;
        bool in[4], out[4];
    };
    const Case cases[] = {
        // Two wins: outer, inner, outer, inner.
        {0, 2, {false, true, false, true}, {true, false, true, false}},
        // One loss (and fewer than two wins): every second corner from the second has "IN".
        {1, 0, {false, true, false, true}, {false, false, false, false}},
        // Otherwise none, while the flag still flips.
        {2, 1, {false, false, false, false}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        bool alternate = true;
        for (int corner = 0; corner < 4; ++corner) {
            const CornerWalls walls = WallsForCorner(35, corner, 2, {c.fail, c.success}, alternate);
            EXPECT_EQ(walls.in, c.in[corner]) << c.fail << "/" << c.success << " #" << corner;
            EXPECT_EQ(walls.out, c.out[corner]) << c.fail << "/" << c.success << " #" << corner;
        }
        EXPECT_TRUE(alternate);  // flipped four times
    }
}

}  // namespace
}  // namespace game::road
