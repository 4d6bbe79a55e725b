#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/data/CarTableText.h"
#include "game/economy/grid/SlotManager.h"
#include "tests/game/core/TempDataDir.h"

namespace game {
namespace {

using engine::Decimal;

// A car line of 37 cells; `cells` replaces cells by position.
std::string CarLine(int id, std::map<int, std::string> cells = {}) {
    std::string line;
    for (int i = 0; i < 37; ++i) {
        std::string cell = "1";
        if (i == 0) cell = std::to_string(id);
        if (i == 1) cell = "car" + std::to_string(id);
        if (i == 35) cell = "85%";
        if (cells.count(i)) cell = cells[i];
        line += (i ? "\t" : "") + cell;
    }
    return line;
}

const char* kHeader =
    "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
    "34 35 36 37\n";

TEST(CarTableText, ReadsEveryFieldFromItsCellAndSkipsTheHeader) {
    const std::string line = CarLine(1, {{1, "闪电"},
                                         {9, "car01"},
                                         {15, "12.5"},
                                         {17, "3"},
                                         {19, "1.5e+20"},
                                         {20, "1.07"},
                                         {21, "6"},
                                         {22, "11"},
                                         {24, "15"},
                                         {26, "1500"},
                                         {28, "18.4"},
                                         {35, "120%"},
                                         {36, "7"}});
    engine::LogCapture log;
    const auto cars = ParseCarTable(std::string(kHeader) + line + "\n", "cars.txt");
    ASSERT_TRUE(cars.has_value());
    ASSERT_EQ(cars->size(), 1u);
    const CarItem& car = cars->front();
    EXPECT_EQ(car.ID, 1);
    EXPECT_EQ(car.Name, "闪电");
    EXPECT_EQ(car.car_path, "car01");
    EXPECT_EQ(car.OutputGold_second, *Decimal::Parse("12.5"));
    EXPECT_EQ(car.bonusCar_level, 3);
    EXPECT_EQ(car.Buy_Gold, *Decimal::Parse("150000000000000000000"));
    EXPECT_FLOAT_EQ(car.Add_Gold, 1.07f);
    EXPECT_EQ(car.newcar_diamond, 6);
    EXPECT_EQ(car.newcar_addiamond, 11);
    EXPECT_EQ(car.buy_diamond, 15);
    EXPECT_EQ(car.Sell_Gold, Decimal(1500));
    EXPECT_FLOAT_EQ(car.Speed, 18.4f);
    EXPECT_EQ(car.desccontrol, "120%");
    EXPECT_FLOAT_EQ(car.driftcontrol, 1.2f);
    EXPECT_EQ(car.Merge_Exp, 7);
    EXPECT_EQ(car.Operation, "7");
    EXPECT_EQ(car.SpritePath, "Car/1");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(CarTableText, BlanksTabsAndLineEndsAroundCellsDoNotMatter) {
    std::string spaced = CarLine(2);
    for (char& c : spaced) {
        if (c == '\t') c = ' ';
    }
    const std::string text = std::string(kHeader) + "  \t" + CarLine(1) + " \t\r\n" + spaced +
                             "\r\n" +
                             [] {
                                 std::string doubled = CarLine(3);
                                 std::string out;
                                 for (char c : doubled)
                                     out += (c == '\t') ? std::string("\t\t") : std::string(1, c);
                                 return out;
                             }() +
                             "\n";
    const auto cars = ParseCarTable(text, "cars.txt");
    ASSERT_TRUE(cars.has_value());
    ASSERT_EQ(cars->size(), 3u);
    for (const CarItem& car : *cars) {
        EXPECT_EQ(car.Merge_Exp, 1) << car.ID;  // cell 36 is still cell 36
        EXPECT_EQ(car.desccontrol, "85%");
        EXPECT_EQ(car.SpritePath, "Car/" + std::to_string(car.ID));
    }
}

TEST(CarTableText, CoinCells) {
    const struct {
        const char* text;
        const char* value;  // null: refused
    } cases[] = {{"1500", "1500"},
                 {"1.5e+20", "150000000000000000000"},
                 {"2.5e+15", "2500000000000000"},
                 {"7e+28", "70000000000000000000000000000"},
                 {"1e+0", "1"},
                 {"8e+28", nullptr},  // beyond the decimal range
                 {"1e+29", nullptr},
                 {"1.5E+20", nullptr},  // only the lower-case marker
                 {"1.5e-2", nullptr},
                 {"1e5", nullptr},
                 {"abc", nullptr},
                 {"", nullptr}};
    for (const auto& c : cases) {
        const auto value = ParseCoinCell(c.text);
        if (c.value == nullptr) {
            EXPECT_FALSE(value.has_value()) << c.text;
        } else {
            ASSERT_TRUE(value.has_value()) << c.text;
            EXPECT_EQ(*value, *Decimal::Parse(c.value)) << c.text;
        }
    }
}

TEST(CarTableText, AMalformedTableIsRefusedWithItsFileAndLine) {
    const struct {
        std::string line2;
        const char* why;
    } cases[] = {{CarLine(3), "row id 3 stands where id 2 belongs"},
                 {CarLine(2).substr(0, CarLine(2).rfind('\t')), "36 cells, at least 37 needed"},
                 {CarLine(2, {{28, "fast"}}), "cell 28 \"fast\""},
                 {CarLine(2, {{19, "9e+28"}}), "cell 19 \"9e+28\""},
                 {CarLine(2, {{15, "1e+5"}}), "cell 15"},
                 {CarLine(2, {{1, std::string(5000, 'x')}}), "a cell is 5000 bytes long"},
                 {CarLine(2) + std::string(70'000, ' ') + "x", "bytes long, at most 65536"}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        const auto cars = ParseCarTable(std::string(kHeader) + CarLine(1) + "\n" + c.line2 + "\n",
                                        "data/cars.txt");
        EXPECT_FALSE(cars.has_value()) << c.why;
        ASSERT_EQ(log.Lines().size(), 1u) << c.why;
        EXPECT_TRUE(log.Contains("data/cars.txt: line 2: ")) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.why)) << log.Lines()[0].text;
    }
}

TEST(CarTableText, LevelRowsMustCountFromOne) {
    engine::LogCapture log;
    const auto levels =
        ParseLevelTable("lvl exp slot coin dia\n1 10 4 400 12\n2 26 5 1.5 14\n", "levels.txt");
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[1].max_slot, 5);
    EXPECT_EQ((*levels)[1].levelup_coin, *Decimal::Parse("1.5"));
    EXPECT_FALSE(ParseLevelTable("h\n2 10 4 400 12\n", "levels.txt").has_value());
    EXPECT_FALSE(ParseLevelTable("h\n1 10 4 400\n", "levels.txt").has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

class SlotManagerTest : public ::testing::Test {
  protected:
    TempDataDir dir;
    engine::Scene scene;
};

TEST_F(SlotManagerTest, LooksRowsUpByPosition) {
    dir.Write("CheDataAsset.txt",
              std::string(kHeader) + CarLine(1) + "\n" + CarLine(2, {{1, "second"}}) + "\n");
    dir.Write("LevelDataAsset.txt", "1 2 3 4 5\n1 10 4 400 12\n2 20 5 800 14\n3 30 6 900 16\n");
    engine::LogCapture log;
    SlotManager& slots = scene.CreateObject("Scripts").AddComponent<SlotManager>();
    EXPECT_TRUE(slots.Loaded());
    EXPECT_EQ(slots.GetCarItemById(1).ID, 1);
    EXPECT_EQ(slots.GetCarItemById(2).Name, "second");
    EXPECT_THROW(slots.GetCarItemById(3), std::out_of_range);
    ASSERT_NE(slots.GetLevelDataById(3), nullptr);
    EXPECT_EQ(slots.GetLevelDataById(3)->user_level, 3);
    EXPECT_EQ(slots.GetLevelDataById(4), nullptr);
    // The level parse logs the asset's line count and its row count.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "4");
    EXPECT_EQ(log.Lines()[1].text, "3");
}

TEST_F(SlotManagerTest, AMissingOrRefusedTableStopsTheStart) {
    dir.Write("CheDataAsset.txt", std::string(kHeader) + CarLine(2) + "\n");
    engine::LogCapture log;
    SlotManager slots;
    EXPECT_FALSE(slots.ParseItemTxt());
    EXPECT_TRUE(slots.carItemList.empty());
    EXPECT_FALSE(slots.ParseLevelDataTxt());
    EXPECT_TRUE(log.Contains("LevelDataAsset"));
    try {
        slots.Awake();
        FAIL() << "the refused car table was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("CheDataAsset.txt: line 1: row id 2"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(slots.Loaded());
}

// The authored car and player-level tables of data/.
class ShippedCarTablesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        TextAssets::SetRoot(ZORVAN_SOURCE_DATA_DIR);
        engine::LogCapture log;
        slots_ = new SlotManager();
        ok_ = slots_->ParseItemTxt() && slots_->ParseLevelDataTxt();
        errors_ = log.Count(engine::LogLevel::Error);
    }
    static void TearDownTestSuite() { delete slots_; }
    static inline SlotManager* slots_ = nullptr;
    static inline bool ok_ = false;
    static inline size_t errors_ = 0;
};

TEST_F(ShippedCarTablesTest, FiftyCarsWhoseValueGrowsWithTheLevel) {
    ASSERT_TRUE(ok_);
    EXPECT_EQ(errors_, 0u);
    ASSERT_EQ(slots_->carItemList.size(), 50u);
    // A new player holds 200 coins.
    EXPECT_LE(slots_->GetCarItemById(1).Buy_Gold, Decimal(200));
    std::set<std::string> names;
    std::set<std::string> models;
    for (int level = 1; level <= 50; ++level) {
        const CarItem& car = slots_->GetCarItemById(level);
        EXPECT_TRUE(names.insert(car.Name).second) << car.Name;
        EXPECT_TRUE(models.insert(car.car_path).second) << car.car_path;
        EXPECT_GT(car.Sell_Gold, Decimal(0));
        EXPECT_LT(car.Sell_Gold, car.Buy_Gold);
        EXPECT_GT(car.Add_Gold, 1.0f);
        EXPECT_GT(car.Merge_Exp, 0);
        EXPECT_GT(car.buy_diamond, 0);
        EXPECT_LT(car.bonusCar_level, level);
        if (level == 1) continue;
        const CarItem& lower = slots_->GetCarItemById(level - 1);
        EXPECT_GT(car.Buy_Gold, lower.Buy_Gold) << level;
        // A merge pays: one car of this level earns more than the two it is made of.
        EXPECT_GT(car.OutputGold_second, lower.OutputGold_second * Decimal(2)) << level;
        EXPECT_GT(car.Speed, lower.Speed) << level;
        EXPECT_GT(car.driftcontrol, lower.driftcontrol) << level;
        EXPECT_GE(car.Merge_Exp, lower.Merge_Exp);
    }
}

TEST_F(ShippedCarTablesTest, ThirtyPlayerLevelsUpToTwelveSlots) {
    ASSERT_TRUE(ok_);
    ASSERT_EQ(slots_->levelDataList.size(), 30u);
    EXPECT_EQ(slots_->GetLevelDataById(1)->max_slot, 4);  // the new profile holds four slots
    EXPECT_EQ(slots_->GetLevelDataById(30)->max_slot, 12);
    for (int level = 1; level <= 30; ++level) {
        const LevelData* row = slots_->GetLevelDataById(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_LE(row->max_slot, 12);
        EXPECT_GE(row->levelup_exp, 1);
        EXPECT_GT(row->levelup_diamond, 0);
        EXPECT_GT(row->levelup_coin, Decimal(0));
        if (level == 1) continue;
        const LevelData* lower = slots_->GetLevelDataById(level - 1);
        EXPECT_GE(row->max_slot, lower->max_slot);
        EXPECT_LE(row->max_slot, lower->max_slot + 1);  // a level-up adds at most one slot
        EXPECT_GT(row->levelup_exp, lower->levelup_exp);
        EXPECT_GE(row->levelup_coin, lower->levelup_coin);
    }
}

}  // namespace
}  // namespace game
