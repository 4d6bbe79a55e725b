/*
 * Tests how the slot manager loads its car and player-level tables and answers lookups in them.
 * One fixture writes small tables into a temporary directory and covers lookup, a table out of
 * order and an absent file. The other loads the project's own data once for its tests and checks
 * the relations that the game's balance rests on, such as prices that rise with the level. In
 * both, the tables must be parsed before a lookup can succeed.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "engine/scene/Scene.h"
#include "game/economy/grid/SlotManager.h"
#include "tests/game/core/CarTableLines.h"
#include "tests/game/core/TempDataDir.h"

namespace game {
namespace {

using engine::Decimal;
using testing::CarLine;
const char* const kHeader = testing::kCarTableHeader;

// The directory is declared before the scene, so the scene and its components are destroyed first,
// while the directory object still exists.
class SlotManagerTest : public ::testing::Test {
  protected:
    TempDataDir dir;
    engine::Scene scene;
};

TEST_F(SlotManagerTest, LooksRowsUpByPosition) {
    dir.Write("CheDataAsset.txt",
              std::string(kHeader) + CarLine(1) + "\n" + CarLine(2, {{1, "second"}}) + "\n");
    // The first line of the level file is not a row: four lines give three rows, and the last of
    // them has level 3.
    dir.Write("LevelDataAsset.txt", "1 2 3 4 5\n1 10 4 400 12\n2 20 5 800 14\n3 30 6 900 16\n");
    // The capture must exist before the component is added, since adding it runs the parse whose
    // two log lines are checked below.
    engine::LogCapture log;
    SlotManager& slots = scene.CreateObject("Scripts").AddComponent<SlotManager>();
    EXPECT_TRUE(slots.Loaded());
    EXPECT_EQ(slots.GetCarItemById(1).ID, 1);
    EXPECT_EQ(slots.GetCarItemById(2).Name, "second");
    // The two lookups fail differently: an unknown car id throws, while an unknown level returns
    // null. A caller has to check the level pointer before using it.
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
    // The single row has id 2 where id 1 belongs, so the parse refuses it and leaves the car list
    // empty. The level file is not written at all, which covers the absent-table case.
    dir.Write("CheDataAsset.txt", std::string(kHeader) + CarLine(2) + "\n");
    engine::LogCapture log;
    SlotManager slots;
    EXPECT_FALSE(slots.ParseItemTxt());
    EXPECT_TRUE(slots.carItemList.empty());
    EXPECT_FALSE(slots.ParseLevelDataTxt());
    EXPECT_TRUE(log.Contains("LevelDataAsset"));
    // Called directly, the parse reports failure by returning false, but Awake turns it into an
    // exception. The message must carry the file, the line and the offending id, so that a bad
    // table can be found from the error alone.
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
    // Runs once before the tests of this suite, which then share one manager and only read from
    // it. The parses are joined by &&, so a failed car table skips the level table, and each test
    // stops at its check of ok_. The error count is copied out because the capture ends with this
    // function.
    static void SetUpTestSuite() {
        TextAssets::SetRoot(engine::SourceDataDir());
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
        // insert reports false in second when the value is already in the set, so a repeated name
        // or model path fails here.
        EXPECT_TRUE(names.insert(car.Name).second) << car.Name;
        EXPECT_TRUE(models.insert(car.car_path).second) << car.car_path;
        EXPECT_GT(car.Sell_Gold, Decimal(0));
        EXPECT_LT(car.Sell_Gold, car.Buy_Gold);
        EXPECT_GT(car.Add_Gold, 1.0f);
        EXPECT_GT(car.Merge_Exp, 0);
        EXPECT_GT(car.buy_diamond, 0);
        // For car 1 this means a bonus level below 1, as no lower car exists.
        EXPECT_LT(car.bonusCar_level, level);
        if (level == 1) continue;
        const CarItem& lower = slots_->GetCarItemById(level - 1);
        EXPECT_GT(car.Buy_Gold, lower.Buy_Gold) << level;
        // A merge pays: one car of this level earns more than the two it is made of.
        EXPECT_GT(car.OutputGold_second, lower.OutputGold_second * Decimal(2)) << level;
        EXPECT_GT(car.Speed, lower.Speed) << level;
        EXPECT_GT(car.driftcontrol, lower.driftcontrol) << level;
        // Merge experience may stay level between neighbours, unlike price, speed and drift
        // control, which must rise strictly.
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
        // Asserted rather than expected, because the checks below dereference the row.
        ASSERT_NE(row, nullptr) << level;
        EXPECT_LE(row->max_slot, 12);
        EXPECT_GE(row->levelup_exp, 1);
        EXPECT_GT(row->levelup_diamond, 0);
        EXPECT_GT(row->levelup_coin, Decimal(0));
        if (level == 1) continue;
        const LevelData* lower = slots_->GetLevelDataById(level - 1);
        EXPECT_GE(row->max_slot, lower->max_slot);
        // Slots go from 4 at level 1 to 12 at level 30 in steps of 0 or 1, so exactly eight of the
        // 29 level-ups add a slot.
        EXPECT_LE(row->max_slot, lower->max_slot + 1);  // a level-up adds at most one slot
        EXPECT_GT(row->levelup_exp, lower->levelup_exp);
        EXPECT_GE(row->levelup_coin, lower->levelup_coin);
    }
}

}  // namespace
}  // namespace game
