/*
 * Checks the data tables the game ships with, and how loading reports a broken one. The fixture
 * loads the real tables once for its suite, and its tests then read the shared Table rows for
 * rules the game depends on: levels in range, links that resolve, brackets without gaps. The last
 * test writes small tables of its own, damages one, and follows the error through both ways of
 * loading.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "engine/scene/Scene.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/TableLoader.h"
#include "tests/game/core/TempDataDir.h"

namespace game {
namespace {

constexpr int kCarLevels = 50;

// The tables that ship in data/, loaded as the game loads them at start.
class ShippedTablesTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test. The root must be set before LoadAll, and the
    // capture must already exist while it runs, so that lines logged by the load are counted.
    static void SetUpTestSuite() {
        TextAssets::SetRoot(engine::SourceDataDir());
        engine::LogCapture log;
        problems_ = TableLoader::LoadAll();
        logged_ = log.Lines().size();
    }
    static inline std::vector<std::string> problems_;
    static inline size_t logged_ = 0;
};

TEST_F(ShippedTablesTest, EveryTableLoadsWithoutAnErrorLine) {
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    EXPECT_EQ(logged_, 0u);
    EXPECT_GT(Table<roadData>::GetRowCount(), 0);
    EXPECT_GT(Table<gridgroupData>::GetRowCount(), 0);
    EXPECT_GT(Table<scenecolorData>::GetRowCount(), 0);
}

TEST_F(ShippedTablesTest, GiftBoxesDrawExistingLevelsForEveryHighestLevel) {
    // Takes any row type with these fields, so one check serves both gift tables. For highest
    // level 1 both levels must be 1; a missing row ends only this call and the loop goes on.
    auto check = [](auto* row, int top) {
        ASSERT_NE(row, nullptr) << "highest level " << top;
        for (int level : {row->random_level_01, row->random_level_02}) {
            EXPECT_GE(level, 1);
            EXPECT_LE(level, top) << "a box must not jump past the highest car";
        }
        // The weights must not both be zero, or there would be nothing to draw by.
        EXPECT_GE(row->random_weight_01 + row->random_weight_02, 1);
    };
    for (int top = 1; top <= kCarLevels; ++top) {
        check(Table<FreeCarsData>::Find(top), top);
        check(Table<ADCarsData>::Find(top), top);
    }
}

TEST_F(ShippedTablesTest, BoostCardsAreSeventeenLevelledRunsOfTwoKinds) {
    ASSERT_EQ(Table<itemData>::GetRowCount(), 17);
    // A missing key starts at 0, so each type's first card must have level 1 and a price above 0.
    // After that levels rise by exactly one and prices strictly, in table order within a type.
    std::map<int, int> lastLevel;
    std::map<int, float> lastPrice;
    for (const auto& card : Table<itemData>::values) {
        EXPECT_EQ(card->level, lastLevel[card->type] + 1) << card->name;
        EXPECT_GT(card->price, lastPrice[card->type]) << card->name;
        EXPECT_GT(card->value, 0);
        EXPECT_EQ(card->active, "0");
        lastLevel[card->type] = card->level;
        lastPrice[card->type] = card->price;
    }
    EXPECT_EQ(lastLevel.size(), 2u);
    EXPECT_TRUE(lastLevel.count(1) && lastLevel.count(2));
}

TEST_F(ShippedTablesTest, TasksHaveOneDailyOfEachKindAndWellFormedAchievements) {
    int dailyCoin = 0;
    int dailyDiamond = 0;
    for (const auto& task : Table<missionsData>::values) {
        // Both fields have the form "a|b". A condition "3|10" gives a = 3 and b = 10, and an award
        // "1|500" gives kind 1 and n = 500.
        const size_t cond = task->complete_condition.find('|');
        const size_t award = task->comm_award.find('|');
        // Without this stop a missing bar would go unnoticed: npos + 1 is 0, so the whole text
        // would be parsed as the second number.
        ASSERT_NE(cond, std::string::npos) << task->ID;
        ASSERT_NE(award, std::string::npos) << task->ID;
        const int a = std::stoi(task->complete_condition.substr(0, cond));
        const int b = std::stoi(task->complete_condition.substr(cond + 1));
        // Read as 64 bits so that an amount too large for an int is caught by the limit below
        // rather than failing to parse.
        const long long n = std::stoll(task->comm_award.substr(award + 1));
        EXPECT_GE(b, 1) << task->ID;
        EXPECT_GT(n, 0) << task->ID;
        EXPECT_LE(n, 2147483647LL) << task->ID;
        EXPECT_FALSE(task->mission_icon.empty());
        if (task->task_type == 1) {
            (task->comm_award.substr(0, award) == "1" ? dailyCoin : dailyDiamond) += 1;
        } else {
            EXPECT_GE(a, 3) << "achievements count cars of level 3 and up";
            EXPECT_LE(a, kCarLevels);
            EXPECT_FALSE(task->task_name_eng.empty());
        }
    }
    EXPECT_EQ(dailyCoin, 1);
    EXPECT_EQ(dailyDiamond, 1);
}

TEST_F(ShippedTablesTest, OfflineBracketsAreContiguousWithFallingMultiples) {
    const auto& rows = Table<offlinerewardData>::values;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->min_time, 10);
    for (size_t i = 1; i < rows.size(); ++i) {
        // Each bracket begins where the one before ends, so no time between the first and the last
        // bracket is left without a row.
        EXPECT_EQ(rows[i]->min_time, rows[i - 1]->max_time);
        EXPECT_LT(rows[i]->revenue_multiple, rows[i - 1]->revenue_multiple);
    }
    for (const auto& row : rows)
        EXPECT_GT(row->revenue_multiple, 0);
}

TEST_F(ShippedTablesTest, UpgradeChancesCoverTheGapsUpToFive) {
    for (int gap = 0; gap <= 5; ++gap) {
        const auto* row = Table<FreeCarsLevelUpData>::Find(gap);
        ASSERT_NE(row, nullptr) << gap;
        EXPECT_GT(row->freelevelup_chance, 0);
        EXPECT_GE(row->plus_level, 1);
    }
}

TEST_F(ShippedTablesTest, RoadsLinkOnlyToExistingRows) {
    for (const auto& road : Table<roadData>::values) {
        EXPECT_NE(Table<scenecolorData>::Find(road->sceneColor), nullptr) << road->ID;
        EXPECT_GT(road->speedmax, 0);
        int groups = 0;
        for (int n = 1; n <= roadData::kBlocks; ++n) {
            // A block number of 0 marks an unused slot; every other number must name a row of the
            // group table.
            if (road->Block(n) == 0) continue;
            ++groups;
            gridgroupData* group = Table<gridgroupData>::Find(road->Block(n));
            ASSERT_NE(group, nullptr) << road->ID;
            // Fills m_grids from the group's row, so it has to run before the pieces are read.
            group->InitGrids();
            EXPECT_FALSE(group->m_grids.empty());
            for (const gridData* piece : group->m_grids)
                EXPECT_NE(piece->m_gridresData, nullptr);
        }
        EXPECT_GT(groups, 0);
    }
    // Levels 1 onwards have a road.
    EXPECT_NE(Table<roadData>::Find(1), nullptr);
}

// A load problem in a shipped table stops the start with that message.
TEST(TableLoaderComponent, ABrokenTableStopsTheStart) {
    TempDataDir dir;
    // Every table gets a minimal valid row first, so that the one damaged below is the only
    // problem the load can find.
    for (const char* name : {"ADCarsDataObj", "FreeCarsDataObj", "FreeCarsLevelUpDataObj",
                             "gridDataObj", "gridgroupDataObj", "gridresDataObj", "itemDataObj",
                             "missionsDataObj", "offlinerewardDataObj", "scenecolorDataObj"}) {
        dir.Write(std::string(name) + ".tsv", "id\tID\n1\t1\n");
    }
    // The road table is split over three files, each given a different ID.
    for (int part = 1; part <= 3; ++part) {
        dir.Write("roadDataObj" + std::to_string(part) + ".tsv",
                  "ID\n" + std::to_string(part) + "\n");
    }
    // The header has two columns and the second data row only one. The message counts data rows
    // without the header, hence Line:2.
    dir.Write("itemDataObj.tsv", "id\tlevel\n1\t1\n2\n");
    engine::LogCapture log;
    try {
        TableLoader::LoadAllOrThrow();
        FAIL() << "the broken table was accepted";
    } catch (const TableLoadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Not match Line:2 in Table:" + (dir.Path() / "itemDataObj.tsv").string());
    }
    engine::Scene scene;
    // Loading through the component logs the problem and keeps it in LastProblems, where
    // LoadAllOrThrow above threw it.
    scene.CreateObject("Scripts").AddComponent<TableLoader>();
    EXPECT_TRUE(log.Contains("Not match Line:2"));
    ASSERT_EQ(TableLoader::LastProblems().size(), 1u);
    // rfind with position 0 tests whether the text starts with the message.
    EXPECT_EQ(TableLoader::LastProblems()[0].rfind("Not match Line:2", 0), 0u);
}

}  // namespace
}  // namespace game
