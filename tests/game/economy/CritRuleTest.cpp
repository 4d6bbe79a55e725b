#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "game/economy/grid/CritRule.h"
#include "game/economy/shop/PurchaseRules.h"

namespace game::crit {
namespace {

// A random source that answers from a script and counts the draws; a draw past the script
// fails the test.
struct Scripted {
    std::deque<int> answers;
    int draws = 0;
    Draw draw() {
        return [this](int bound) {
            ++draws;
            if (answers.empty()) throw std::logic_error("unexpected draw");
            const int r = answers.front();
            answers.pop_front();
            EXPECT_LT(r, bound);
            return r;
        };
    }
};

TEST(CritRule, NoCritUnderAGapOfFourButThePityGrows) {
    Scripted random;
    State state;
    // m = 10: level 7 is 3 below, no roll at all.
    const Upgrade up = UpgradeNum(7, 10, state, random.draw());
    EXPECT_EQ(up.levels, 1);
    EXPECT_FALSE(up.crit);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(state.basevalue, 1);
    // Even at full pity a gap of 3 cannot crit; a charge makes the step 3.
    state = {.basevalue = 150, .baseTimes = 1, .goldNum = 1};
    EXPECT_EQ(UpgradeNum(7, 10, state, random.draw()).levels, 1);
    EXPECT_EQ(state.basevalue, 153);
    EXPECT_EQ(state.goldNum, 0);
}

TEST(CritRule, FullPityCritsWithoutARollAndResets) {
    Scripted random{{94}};  // only the target is drawn: 94 is the last of m - 1
    State state{.basevalue = 100};
    const Upgrade up = UpgradeNum(6, 10, state, random.draw());
    EXPECT_TRUE(up.crit);
    EXPECT_EQ(up.target, 9);
    EXPECT_EQ(up.levels, 3);
    EXPECT_EQ(state.basevalue, 0);
    EXPECT_EQ(random.draws, 1);
}

TEST(CritRule, PityOf99GrowsTo100AndTheNextPossibleMergeCrits) {
    Scripted random{{99, 0}};
    State state{.basevalue = 99};
    EXPECT_EQ(UpgradeNum(1, 10, state, random.draw()).levels, 1);  // 99: no crit
    EXPECT_EQ(state.basevalue, 100);
    EXPECT_TRUE(UpgradeNum(1, 10, state, random.draw()).crit);  // 0: target m - 2
    EXPECT_EQ(random.draws, 2);
}

TEST(CritRule, TargetsAreTwoOneOrNoLevelBelowTheHighest) {
    struct Case {
        int r, target;
    };
    for (const Case c :
         {Case{0, 18}, Case{64, 18}, Case{65, 19}, Case{94, 19}, Case{95, 20}, Case{99, 20}}) {
        Scripted random{{0, c.r}};  // 0 always crits at a 2 % threshold
        State state;
        const Upgrade up = UpgradeNum(5, 20, state, random.draw());
        EXPECT_EQ(up.target, c.target) << c.r;
        EXPECT_EQ(up.levels, c.target - 5) << c.r;
    }
}

// The chance, counted over every r: the float threshold must give exactly these percentages at
// both ends of each band of the gap d = m - c.
TEST(CritRule, ChanceBandsHoldAtTheirFloatBoundaries) {
    struct Case {
        float rate;
        int gap, percent;
    };
    const Case cases[] = {
        {kRate, 4, 2},         {kRate, 29, 2},        {kRate, 30, 1},        {kRate, 49, 1},
        {kChargedRate, 4, 6},  {kChargedRate, 9, 6},  {kChargedRate, 10, 5}, {kChargedRate, 19, 5},
        {kChargedRate, 20, 4}, {kChargedRate, 29, 4}, {kChargedRate, 30, 3}, {kChargedRate, 39, 3},
        {kChargedRate, 40, 2}, {kChargedRate, 49, 2},
    };
    for (const Case& c : cases) {
        int crits = 0;
        for (int r = 0; r < 100; ++r) {
            Scripted random{{r}};
            State state;
            crits += CanCrit(50 - c.gap, 50, c.rate, state, random.draw());
        }
        EXPECT_EQ(crits, c.percent) << "rate " << c.rate << " gap " << c.gap;
    }
}

TEST(CritRule, ChargesAreSpentByEveryMergeAndAddThreeToThePity) {
    State state{.goldNum = 20};
    for (int i = 0; i < 20; ++i) {
        Scripted random{{99}};
        const Upgrade up = UpgradeNum(1, 30, state, random.draw());
        EXPECT_EQ(up.critRate, kChargedRate);
    }
    EXPECT_EQ(state.goldNum, 0);
    EXPECT_EQ(state.basevalue, 60);
    Scripted random{{99}};
    EXPECT_EQ(UpgradeNum(1, 30, state, random.draw()).critRate, kRate);
    EXPECT_EQ(state.basevalue, 61);
}

TEST(CritRule, MachinePriceLevelIsFiveBelowTheHighestWithinOneTo45) {
    EXPECT_EQ(MachinePriceLevel(3), 1);
    EXPECT_EQ(MachinePriceLevel(20), 15);
    EXPECT_EQ(MachinePriceLevel(50), 45);
}

TEST(GiftBoxDraw, TheFirstLevelWinsUpToItsWeightIncluded) {
    using purchase::GiftBoxLevelOf;
    EXPECT_EQ(GiftBoxLevelOf(4, 80, 5, 80), 4);  // x = w1 still the first level
    EXPECT_EQ(GiftBoxLevelOf(4, 80, 5, 81), 5);
    EXPECT_EQ(GiftBoxLevelOf(4, 0, 5, 0), 4);  // weights 0 and 10: only x = 0
    EXPECT_EQ(GiftBoxLevelOf(4, 0, 5, 1), 5);
}

}  // namespace
}  // namespace game::crit
