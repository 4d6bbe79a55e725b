/*
 * Checks how the merge grid is built from a stored slot record, how it grows and how it takes
 * bought cars. A fixture picks the record text, and the GridWorld constructor stores it before
 * creating the grid, so the slots are already loaded when a test body starts. The tests then act
 * through the grid, the profile or the purchase rules, and read back levels, positions, coins and
 * the stored text.
 */
#include <gtest/gtest.h>

#include "GridWorld.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/profile/GameData.h"
#include "game/economy/grid/SlotLayout.h"

namespace game::testing {
namespace {

using engine::Vector2;

Vector2 Anchored(Slot& slot) {
    return engine::RectTransform::Of(slot.gameObject())->anchoredPosition();
}

class NewProfile : public GridWorld {};

TEST_F(NewProfile, ShowsTwoRowsOfTwoWithALevelOneCarTopLeft) {
    ASSERT_EQ(grid->slotList.size(), 4u);
    // An empty cell reads as -1 here, while the stored record writes it as 0.
    EXPECT_EQ(Levels(), (std::vector<int>{1, -1, -1, -1}));
    const Vector2 expected[] = {{-100, 95}, {100, 95}, {-100, -95}, {100, -95}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Anchored(Cell(i)), expected[i]) << i;
    EXPECT_FLOAT_EQ(Cell(0).transform().localScale().x, 0.8f);
    // The car is drawn, 187 wide at the picture's aspect.
    ItemUI& car = *Cell(0).carItemUI;
    ASSERT_TRUE(car.ItemSprite && car.ItemSprite->hasPixels());
    EXPECT_EQ(car.recttrans->sizeDelta().x, 187.0f);
    EXPECT_NEAR(car.recttrans->sizeDelta().y,
                187.0f * car.ItemSprite->height / car.ItemSprite->width, 1e-3);
    // The grid was built once: a second hand-shake adds nothing.
    profile->InitSlotPanel();
    EXPECT_EQ(grid->slotList.size(), 4u);
}

class FiveSlots : public GridWorld {
  public:
    FiveSlots() : GridWorld("0-0-0-0-0") {}
};

TEST_F(FiveSlots, GrowToSevenWithTheLastRowCentred) {
    // Columns are 200 apart and rows 190; a short last row is centred by itself, so its two slots
    // stand at -100 and 100.
    const Vector2 five[] = {{-200, 95}, {0, 95}, {200, 95}, {-100, -95}, {100, -95}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Anchored(Cell(i)), five[i]) << i;
    grid->SpawnNewSlotPro(0);
    grid->SpawnNewSlotPro(3);
    // Adding a slot moves the earlier ones too: slot 3 goes from (-100, -95) to (-200, 95) once
    // its row is full and a third row begins.
    const Vector2 seven[] = {{-200, 285}, {0, 285},  {200, 285}, {-200, 95},
                             {0, 95},     {200, 95}, {0, -95}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Anchored(Cell(i)), seven[i]) << i;
    EXPECT_EQ(Cell(6).GetItemId(), 3);
}

// The earlier form of adding a slot: its own scale and wide rows, the same car and the same limit.
TEST_F(FiveSlots, TheEarlierFormAddsSlotsOnTheWideGrid) {
    grid->SpawnNewSlot(4);
    ASSERT_EQ(grid->slotList.size(), 6u);
    EXPECT_EQ(Cell(5).GetItemId(), 4);
    EXPECT_FLOAT_EQ(Cell(5).transform().localScale().x, 0.75f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Anchored(Cell(i)), slot_layout::WidePosition(i, 6)) << i;
    // The loop takes its expected values from slot_layout itself, so this literal pins one place
    // independently of that function.
    EXPECT_EQ(Anchored(Cell(4)), (Vector2{-131.8f, -235.7f}));
    // Six slots and eight more calls would make 14; the calls past twelve add nothing.
    for (int i = 0; i < 8; ++i)
        grid->SpawnNewSlot(0);
    EXPECT_EQ(grid->slotList.size(), 12u);
}

class DamagedRecord : public GridWorld {
  public:
    DamagedRecord() : GridWorld("2-99-0-0-0-0-0-0-0-0-0-0-0-7") {}
};

TEST_F(DamagedRecord, LoadsAsTwelveSlotsWithBadCellsEmpty) {
    ASSERT_EQ(grid->slotList.size(), 12u);
    EXPECT_EQ(Cell(0).GetItemId(), 2);
    // 99 is not a car level; the car stored past the twelfth cell takes its free cell.
    EXPECT_EQ(Cell(1).GetItemId(), 7);
    // At twelve slots the level passed no longer matters: neither -4 nor the valid 5 adds one.
    grid->SpawnNewSlotPro(-4);
    grid->SpawnNewSlotPro(5);
    EXPECT_EQ(grid->slotList.size(), 12u);
    profile->SaveData();
    EXPECT_EQ(Stored(), "2-7-0-0-0-0-0-0-0-0-0-0");
}

class FullGrid : public GridWorld {
  public:
    FullGrid() : GridWorld("3-4-5-6") {}
};

TEST_F(FullGrid, RefusesAPurchaseAndChargesNothing) {
    // Ample coins leave the lack of a free cell as the reason for the refusals.
    profile->coinNum = 1e9;
    EXPECT_FALSE(cars->BuyCarWithCoins(1));
    EXPECT_FALSE(grid->CreateCarItemByID(1));
    EXPECT_FALSE(grid->CreateCarItemGuide(1));
    EXPECT_EQ(Coins(), 1e9);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CarBuyCount1"), 0);
    // One toast for each of the three refused calls.
    EXPECT_EQ(Toasts(), (std::vector<std::string>(3, "没有多余空位")));
    EXPECT_EQ(Levels(), (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(NewProfile, PurchaseChecksCoinsWhenItIsMade) {
    const double price = cars->getCarCoinPrice(1);
    profile->coinNum = price / 2;
    EXPECT_FALSE(cars->BuyCarWithCoins(1));
    EXPECT_EQ(Coins(), price / 2);
    EXPECT_EQ(grid->FindEmptySlot().size(), 3u);

    // Exactly the price is enough and leaves zero.
    profile->coinNum = price;
    EXPECT_TRUE(cars->BuyCarWithCoins(1, true));
    EXPECT_EQ(Coins(), 0.0);
    EXPECT_EQ(Cell(1).GetItemId(), 1);  // the tutorial's buy takes the first empty cell
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CarBuyCount1"), 1);
    EXPECT_GT(cars->getCarCoinPrice(1), price);  // the next one costs more
}

}  // namespace
}  // namespace game::testing
