#include "game/economy/shop/PurchaseRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>

using game::CanBuyState;
using namespace game::purchase;

namespace {

char Letter(CanBuyState s) {
    switch (s) {
        case CanBuyState::locked:
            return 'L';
        case CanBuyState::diamon:
            return 'D';
        case CanBuyState::coin:
            return 'C';
        case CanBuyState::ad:
            return 'A';
        case CanBuyState::pay:
            return 'P';
        case CanBuyState::pay_4:
            return '4';
        case CanBuyState::pay_6:
            return '6';
    }
    return '?';
}

// The states of levels 1 to 50, one letter each.
std::string StatesOf(const BuyStateInputs& in) {
    std::string out;
    for (int level = 1; level <= 50; ++level)
        out += Letter(BuyState(level, in));
    return out;
}

std::string Repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

}  // namespace

TEST(BuyState, TableOfLevelsByHighestCar) {
    struct Case {
        int m;
        bool paid;
        std::string expected;
    };
    const Case cases[] = {
        {3, false, "C" + Repeat('L', 49)},       {3, true, "CLLP46" + Repeat('L', 44)},
        {6, false, "CCLDDD" + Repeat('L', 44)},  {6, true, "CCLDDDP46" + Repeat('L', 41)},
        {47, true, Repeat('C', 43) + "LDDDP4L"}, {47, false, Repeat('C', 43) + "LDDDLLL"},
        {48, true, Repeat('C', 44) + "LDDDPL"},
    };
    for (const Case& c : cases) {
        BuyStateInputs in;
        in.maxCarLevel = c.m;
        in.paidUnlocks = c.paid;
        EXPECT_EQ(StatesOf(in), c.expected) << "m=" << c.m << " paid=" << c.paid;
    }
}

TEST(BuyState, BonusLevelOverridesTheDistanceRules) {
    BuyStateInputs in;
    in.maxCarLevel = 20;
    in.bonusLevel = 22;  // locked by distance
    bool ad = true;

    in.reviewBuild = true;
    in.adOpen = true;
    EXPECT_EQ(BuyState(22, in, &ad), CanBuyState::coin);
    EXPECT_FALSE(ad);

    in.reviewBuild = false;
    EXPECT_EQ(BuyState(22, in, &ad), CanBuyState::ad);
    EXPECT_TRUE(ad);

    in.adOpen = false;
    in.channel = "oppo";
    EXPECT_EQ(BuyState(22, in, &ad), CanBuyState::ad);
    EXPECT_TRUE(ad);
    in.channel = "Oppo";  // exact, case-sensitive
    EXPECT_EQ(BuyState(22, in, &ad), CanBuyState::coin);
    EXPECT_FALSE(ad);

    EXPECT_EQ(BuyState(0, in), CanBuyState::locked);
    in.bonusLevel = 0;
    EXPECT_EQ(BuyState(0, in), CanBuyState::locked);  // below 1 wins over the bonus
}

TEST(CoinPrice, KeepsTheSinglePrecisionFactors) {
    // Two earlier purchases, growth 1.5, a 20 % card: the float 0.8 carries into the price.
    EXPECT_EQ(CoinPrice(engine::Decimal(200), 1.5f, 2, 0.2f), 360.00000536441803);
    EXPECT_EQ(CoinPrice(engine::Decimal(200), 1.5f, 2, 0.0f), 450.0);
    EXPECT_EQ(CoinPrice(engine::Decimal(200), 1.5f, 0, 0.0f), 200.0);
    EXPECT_EQ(CoinPrice(*engine::Decimal::Parse("12.5"), 1.07f, 0, 0.05f),
              12.5 * static_cast<double>(1.0f - 0.05f));
    // The growth is raised in double precision from the table's float.
    EXPECT_EQ(CoinPrice(engine::Decimal(1000), 1.07f, 10, 0.0f),
              1000.0 * std::pow(static_cast<double>(1.07f), 10.0));
}

// Thousands of purchases of one level leave a finite price that keeps growing up to the cap;
// a price that is not a number is the cap, never a car that any coin total buys.
TEST(CoinPrice, StaysFiniteAndGrowsUpToTheCap) {
    const engine::Decimal buy(200);
    double last = 0;
    for (int count : {1300, 2000, 9000}) {
        const double price = CoinPrice(buy, 1.07f, count, 0.0f);
        EXPECT_TRUE(std::isfinite(price)) << count;
        EXPECT_GT(price, last) << count;
        last = price;
    }
    EXPECT_EQ(CoinPrice(buy, 1.07f, 20000, 0.0f), kMaxCoinPrice);
    EXPECT_EQ(CoinPrice(buy, 1.07f, INT_MAX, 0.0f), kMaxCoinPrice);
    EXPECT_EQ(CoinPrice(buy, std::numeric_limits<float>::quiet_NaN(), 3, 0.0f), kMaxCoinPrice);
    EXPECT_EQ(CoinPrice(buy, 1.07f, 3, std::numeric_limits<float>::quiet_NaN()), kMaxCoinPrice);
}

TEST(QuickCar, LowestPricePerLevelOneCarTiesKeepTheHigherLevel) {
    auto coinUpTo = [](int top) {
        return [top](int level) { return level <= top ? CanBuyState::coin : CanBuyState::locked; };
    };
    // Every level costs the same per level-1 car: the highest buyable level wins.
    auto even = [](int level) { return 10.0 * std::pow(2.0, level - 1); };
    EXPECT_EQ(ChooseQuickCar(10, coinUpTo(6), even), 6);
    // Level 4 is strictly cheaper per level-1 car.
    auto cheap4 = [&](int level) { return level == 4 ? even(4) * 0.99 : even(level); };
    EXPECT_EQ(ChooseQuickCar(10, coinUpTo(6), cheap4), 4);
    // Only m .. m-7 are walked: level 2 is out of reach from m = 10.
    auto cheap2 = [&](int level) { return level == 2 ? 0.0 : even(level); };
    EXPECT_EQ(ChooseQuickCar(10, coinUpTo(6), cheap2), 6);
    // An ad-state level can be chosen.
    auto adAt7 = [](int level) {
        return level == 7 ? CanBuyState::ad
                          : (level <= 5 ? CanBuyState::coin : CanBuyState::locked);
    };
    EXPECT_EQ(ChooseQuickCar(9, adAt7, even), 7);
    // A new player: only level 1.
    BuyStateInputs in;
    EXPECT_EQ(ChooseQuickCar(
                  1, [&](int l) { return BuyState(l, in); }, even),
              1);
}

TEST(UpgradeRoll, GapsWithoutRowsDrawNothing) {
    const UpgradeChance rows[] = {{0, 30, 1}, {1, 70, 2}, {6, 100, 9}};
    engine::Random random(7), twin(7);
    EXPECT_EQ(UpgradeRoll(6, rows, random), -1);   // above 5, even with a row
    EXPECT_EQ(UpgradeRoll(3, rows, random), -1);   // no row
    EXPECT_EQ(UpgradeRoll(-1, rows, random), -1);  // negative gap, no row
    EXPECT_EQ(random.Range(0, 1000000), twin.Range(0, 1000000)) << "no number was drawn";
}

TEST(UpgradeRoll, ChanceIsTheRowWeightOverTheTableTotal) {
    const UpgradeChance always[] = {{0, 40, 3}};
    const UpgradeChance never[] = {{0, 0, 3}, {1, 40, 2}};
    engine::Random random(11);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(UpgradeRoll(0, always, random), 3);
        EXPECT_EQ(UpgradeRoll(0, never, random), -1);
    }
    const UpgradeChance split[] = {{0, 25, 1}, {2, 75, 2}};
    int upgrades = 0;
    for (int i = 0; i < 4000; ++i)
        upgrades += UpgradeRoll(0, split, random) == 1;
    EXPECT_NEAR(upgrades, 1000, 120);
}

TEST(GiftBox, FirstLevelWinsOneMoreOutcome) {
    engine::Random random(3);
    int first = 0;
    for (int i = 0; i < 10000; ++i)
        first += GiftBoxLevel(4, 80, 5, 20, random) == 4;
    EXPECT_NEAR(first, 8100, 200);
    int rare = 0;
    for (int i = 0; i < 10000; ++i)
        rare += GiftBoxLevel(4, 0, 5, 10, random) == 4;
    EXPECT_NEAR(rare, 1000, 120);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(GiftBoxLevel(4, 0, 5, 0, random), 4);
}

TEST(BoostCards, LevelsDiscountAndSpeed) {
    const BoostCard cards[] = {
        {1, 1, 10, false}, {1, 2, 30, true}, {1, 3, 50, false},
        {2, 1, 5, true},   {2, 2, 20, true}, {2, 3, 30, false},
    };
    const CardLevels levels = OwnedCardLevels(cards);
    EXPECT_EQ(levels.speed, 2);
    EXPECT_EQ(levels.discount, 2);
    EXPECT_EQ(DiscountFor(levels.discount, cards), 0.2f);
    EXPECT_EQ(DiscountFor(0, cards), 0.0f);
    EXPECT_FLOAT_EQ(SpeedFor(levels.speed, cards, true, true), 8.3f);
    EXPECT_EQ(SpeedFor(0, cards, false, false), 1.0f);
    EXPECT_EQ(SpeedFor(0, cards, true, false), 3.0f);
    EXPECT_EQ(SpeedFor(0, cards, false, true), 6.0f);
    // The best income card (level 3, +50%) with both boosts, doubled for good; owned or not.
    EXPECT_FLOAT_EQ(LargestSpeed(cards), 17.0f);
    EXPECT_EQ(LargestSpeed({}), 16.0f);
}

TEST(BoostCards, StoredFlagsOfAnotherLengthOrDamagedReadAsNotOwned) {
    bool damaged = false;
    EXPECT_EQ(CardFlags("0-1-0", 3, &damaged), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_FALSE(damaged);
    EXPECT_EQ(CardFlags("1-1", 4, &damaged), (std::vector<std::string>{"1", "1", "0", "0"}));
    EXPECT_TRUE(damaged);
    EXPECT_EQ(CardFlags("1-x-1-0-", 3, &damaged), (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_TRUE(damaged);
    EXPECT_EQ(CardFlags("", 2, &damaged), (std::vector<std::string>{"0", "0"}));
    EXPECT_TRUE(damaged);
    // A card owned past the rows: no record the game wrote, so no flag of it counts.
    EXPECT_EQ(CardFlags("1-x-1-0-1", 3, &damaged), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_TRUE(damaged);
    std::string thousands = "1";
    for (int i = 1; i < 5000; ++i)
        thousands += "-1";
    EXPECT_EQ(CardFlags(thousands, 17, &damaged), std::vector<std::string>(17, "0"));
    EXPECT_TRUE(damaged);
}
