#include <gtest/gtest.h>

#include "GridWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/data/Table.h"

namespace game::testing {
namespace {

class OneCar : public GridWorld {
  public:
    OneCar() : GridWorld("10-0-0-0") {}
    double PerSecond() { return Row(10).OutputGold_second.ToDouble(); }
};

// The pop-up's rise over its second is shown in steps of a thirtieth of it, not in every
// frame, and still ends where the rise does.
TEST_F(OneCar, ThePopUpRisesInStepsAndEndsAtTheTop) {
    Seconds(3.05);
    ItemUI& car = *Cell(0).carItemUI;
    ASSERT_TRUE(car.outputcoin_text->enabled());
    float shown = car.outputcoin_recttrans->anchoredPosition().y;
    int moves = 0;
    for (int i = 0; i < 66; ++i) {
        Frames(1, 1.0 / 60);
        const float y = car.outputcoin_recttrans->anchoredPosition().y;
        moves += y != shown;
        shown = y;
    }
    EXPECT_LE(moves, ItemUI::kRiseSteps + 1);
    EXPECT_GE(moves, ItemUI::kRiseSteps - 5);  // the first steps came before the count
    EXPECT_NEAR(shown, ItemUI::kCoinRise, 1e-3);
}

TEST_F(OneCar, PaysThreeSecondsOfOutputEveryThreeSeconds) {
    Seconds(2.9);
    EXPECT_EQ(Coins(), 0.0);
    Seconds(0.2);
    EXPECT_NEAR(Coins(), 3 * PerSecond(), PerSecond() * 0.05);
    ASSERT_EQ(coinEvents.size(), 1u);
    EXPECT_EQ(coinEvents[0], Coins());
    // The pop-up shows the pay and rises.
    ItemUI& car = *Cell(0).carItemUI;
    EXPECT_TRUE(car.outputcoin_text->enabled());
    EXPECT_EQ(car.outputcoin_text->text().rfind("+$", 0), 0u);
    Seconds(1.1);
    EXPECT_FALSE(car.outputcoin_text->enabled());
    EXPECT_NEAR(car.outputcoin_recttrans->anchoredPosition().y, 112.4f, 1e-3);
}

TEST_F(OneCar, ThreeTimesTheIncomePaysEverySecond) {
    Frames(2);  // after the cards are read
    cars->coinSpeed = 3;
    Seconds(1.02);
    EXPECT_NEAR(Coins(), 3 * PerSecond(), PerSecond() * 0.1);
    EXPECT_EQ(coinEvents.size(), 1u);
    Seconds(3.1);  // three more ticks, each a frame past the second
    EXPECT_NEAR(Coins(), 12 * PerSecond(), PerSecond() * 0.3);
    EXPECT_EQ(coinEvents.size(), 4u);
}

TEST_F(OneCar, TheTickTimerStaysWithTheCarWhenItMoves) {
    Seconds(2);
    ASSERT_TRUE(DragCells(0, 3));
    Seconds(1.05);
    EXPECT_NEAR(Coins(), 3 * PerSecond(), PerSecond() * 0.1);
}

TEST_F(OneCar, TheFloatingCopyEarnsNothing) {
    ItemUI& copy = *SlotManager::Instance()->pickItem;
    copy.Show();
    copy.SetItem(Row(50));
    Cell(0).DestroyCarItemUI();
    Seconds(7);
    EXPECT_EQ(Coins(), 0.0);
}

TEST_F(OneCar, CardsAndBoostsSetTheMultiplierAndTheDiscount) {
    Frames(2);  // the cards are read one frame after the first
    EXPECT_EQ(cars->coinSpeed, 1.0f);
    EXPECT_EQ(cars->discount, 0.0f);
    EXPECT_EQ(cars->GetItemString(), "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0");

    // Income card 3 (30 %) and a discount card owned; both boosts running.
    std::string flags = "0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-0-0";
    const int discountRow = [] {
        for (size_t i = 0; i < Table<itemData>::values.size(); ++i) {
            if (Table<itemData>::values[i]->type == 2) return static_cast<int>(i);
        }
        return -1;
    }();
    ASSERT_GE(discountRow, 0);
    flags[static_cast<size_t>(discountRow) * 2] = '1';
    profile->activeItem = flags;
    hub->AddupSpeedTime();
    hub->Addup5SpeedTime();
    speedEvents.clear();
    cars->InitActiveItem();
    EXPECT_EQ(cars->MaxSpeedlevel, 3);
    EXPECT_FLOAT_EQ(cars->coinSpeed, 8.3f);
    const itemData& card = *Table<itemData>::values[static_cast<size_t>(discountRow)];
    EXPECT_EQ(cars->discount, static_cast<float>(card.value) / 100.0f);
    EXPECT_EQ(cars->GetItemString(), flags);
    ASSERT_EQ(speedEvents.size(), 1u);
    EXPECT_EQ(speedEvents[0], Row(10).OutputGold_second);  // before the multiplier

    // The price carries the discount in single precision.
    engine::PlayerPrefs::SetInt("CarBuyCount7", 2);
    EXPECT_EQ(cars->getCarCoinPrice(7),
              purchase::CoinPrice(Row(7).Buy_Gold, Row(7).Add_Gold, 2, cars->discount));
}

TEST_F(OneCar, GiftBoxesDrawFromTheRowOfTheHighestCar) {
    profile->maxCarLevel = 12;
    const FreeCarsData& row = *Table<FreeCarsData>::Find(12);
    for (int i = 0; i < 50; ++i) {
        const int level = cars->GetFreeCarID();
        EXPECT_TRUE(level == row.random_level_01 || level == row.random_level_02) << level;
    }
    profile->maxCarLevel = 99;  // no row: the lowest car, with a log line
    EXPECT_EQ(cars->GetADCarID(), 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class Shop : public GridWorld {
  public:
    Shop() : GridWorld("1-0-0-0", 20) {}
};

TEST_F(Shop, QuickBuyAndUpgradeRollFollowTheStates) {
    ASSERT_EQ(profile->maxCarLevel, 20);
    const int quick = cars->GetQuickCarID();
    EXPECT_GE(quick, 13);
    EXPECT_LE(quick, 20);
    const BuyCarManager::CanBuyState state = cars->GetCanBuyState(quick);
    EXPECT_TRUE(state == CanBuyState::coin || state == CanBuyState::ad);
    // The highest coin level is m - 4 (or the bonus level when that is higher and sold for
    // coins); a car far below it gets no upgrade.
    EXPECT_GE(cars->GetFreeLevelUp(), 16);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(cars->CheckUpgradeCar(1), -1);
    EXPECT_EQ(cars->getCarDiamondPrice(18), Row(18).buy_diamond);
    EXPECT_EQ(cars->GetCanBuyState(0), CanBuyState::locked);
}

}  // namespace
}  // namespace game::testing
