/*
 * Pins down the texts, fill ratios and limits of the main screen by calling free functions with
 * fixed inputs. No game world is started, and the current time is passed in as a tick count, so no
 * result depends on the wall clock. The cases sit mostly at edges: the first and last level, a
 * boost within a second of its end, a zero divisor, a ratio outside 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "game/economy/main/MainPanelRules.h"

namespace {

using namespace game::main_screen;

// A percentage off the multiples of five is expected one higher, so 1.23 reads 124 and 1.01 reads
// 102, while 1.15 stays 115.
TEST(MainPanelRules, SpeedTextRoundsOffPercentsThatAreNotMultiplesOfFive) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "收益x100%"}, {1.23f, "收益x124%"}, {3.0f, "收益x300%"},
        {8.3f, "收益x830%"}, {1.15f, "收益x115%"}, {1.01f, "收益x102%"},
    };
    for (auto [speed, text] : cases)
        EXPECT_EQ(SpeedText(speed), text) << speed;
}

TEST(MainPanelRules, LevelStripShowsOnlyTheNeighboursThatExist) {
    struct Case {
        int level;
        bool left;
        int leftLevel;
        bool right;
        int rightLevel;
    };
    const Case cases[] = {
        {1, false, 0, true, 2},
        {2, true, 1, true, 3},
        {2999, true, 2998, true, 3000},
        {3000, true, 2999, false, 0},
    };
    for (const Case& c : cases) {
        LevelStrip s = LevelStripFor(c.level);
        EXPECT_EQ(s.current, c.level);
        EXPECT_EQ(s.showLeft, c.left) << c.level;
        EXPECT_EQ(s.showRight, c.right) << c.level;
        if (c.left) {
            EXPECT_EQ(s.left, c.leftLevel) << c.level;
        }
        if (c.right) {
            EXPECT_EQ(s.right, c.rightLevel) << c.level;
        }
    }
    EXPECT_FALSE(ModesUnlocked(29));
    EXPECT_TRUE(ModesUnlocked(30));
}

TEST(MainPanelRules, BoostSecondsLeftReadsTheStoredEnd) {
    const int64_t now = engine::DateTime(2026, 12, 18, 14, 0, 0).Ticks();
    const int64_t s = engine::TimeSpan::kTicksPerSecond;
    // No stored end gives nullopt, which is distinct from 0, a boost within a second of its end.
    EXPECT_EQ(BoostSecondsLeft("", now), std::nullopt);
    EXPECT_EQ(BoostSecondsLeft(std::to_string(now + 150 * s), now), 150);
    // Truncated toward zero both ways: just under a second left is 0, just over is 0 too.
    EXPECT_EQ(BoostSecondsLeft(std::to_string(now + s - 1), now), 0);
    EXPECT_EQ(BoostSecondsLeft(std::to_string(now - s + 1), now), 0);
    EXPECT_EQ(BoostSecondsLeft(std::to_string(now - 2 * s), now), -2);
    // Unreadable text is an end long past; extreme values do not overflow.
    EXPECT_LT(*BoostSecondsLeft("soon", now), 0);
    // The lowest int64 minus now does not fit in an int64, so the result has to be clamped, not
    // wrapped.
    EXPECT_EQ(*BoostSecondsLeft("-9223372036854775808", now), std::numeric_limits<int>::min());
    EXPECT_EQ(*BoostSecondsLeft("9223372036854775807", now), std::numeric_limits<int>::max());
}

TEST(MainPanelRules, TextsOfTheButtonsAndBars) {
    EXPECT_EQ(TryCarText(4), "试用中\n<size=25>剩余次数4</size>");
    // The width is fixed at 110 and the height keeps the proportions: 110 * 100 / 200 = 55.
    EXPECT_FLOAT_EQ(TryCarPictureHeight(200, 100), 55);
    EXPECT_FLOAT_EQ(TryCarPictureHeight(0, 100), 110);  // a picture without width
    EXPECT_EQ(ChallengeText("1.2km", 3), "1.2km(3)");
    EXPECT_FLOAT_EQ(ExperienceFill(30, 120), 0.25f);
    EXPECT_FLOAT_EQ(ExperienceFill(5, 0), 1.0f);  // no next level
    EXPECT_FLOAT_EQ(CritFill(40), 0.4f);
    // The input is a percentage, 40 giving 0.4, and the ratio is held between 0 and 1.
    EXPECT_FLOAT_EQ(CritFill(250), 1.0f);
    EXPECT_FLOAT_EQ(CritFill(-3), 0.0f);
    EXPECT_EQ(CritTimesText(2), "2次");
}

}  // namespace
