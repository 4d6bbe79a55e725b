#include <gtest/gtest.h>

#include <string>

#include "game/core/data/EconomyTables.h"
#include "game/economy/tasks/TaskPanelRules.h"

namespace {

using game::missionsData;
namespace tasks = game::tasks;

missionsData Row(int id, int type, std::string condition, std::string award) {
    missionsData row;
    row.ID = id;
    row.task_type = type;
    row.complete_condition = std::move(condition);
    row.comm_award = std::move(award);
    return row;
}

// Which progress code advances a row, its target and reward, from the table's texts.
TEST(TaskRows, KindsFromTheTable) {
    struct Case {
        missionsData row;
        int missionType, rewardType, reward, target;
        const char* rewardText;
    };
    const Case cases[] = {
        {Row(1, 1, "0|5", "1|1500"), 1, 1, 1500, 5, "1.00k"},          // daily coins: merges
        {Row(2, 1, "0|3", "2|20"), 2, 2, 20, 3, "20"},                 // daily diamonds: paid ads
        {Row(101, 2, "3|10", "1|1500"), 3, 1, 1500, 10, "1.50k"},      // achievement: level-3 cars
        {Row(105, 2, "8|1", "1|1374000"), 8, 1, 1374000, 1, "1.37m"},  // as the coin counters
        {Row(107, 2, "10|1", "x|30"), 10, 2, 30, 1, "30"},  // any kind but "1" is diamonds
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto row = tasks::ReadRow(c.row, &problem);
        ASSERT_TRUE(row) << c.row.ID << ": " << problem;
        EXPECT_EQ(row->missionType, c.missionType) << c.row.ID;
        EXPECT_EQ(row->rewardType, c.rewardType) << c.row.ID;
        EXPECT_EQ(row->reward, c.reward) << c.row.ID;
        EXPECT_EQ(row->target, c.target) << c.row.ID;
        EXPECT_EQ(tasks::RewardText(*row), c.rewardText) << c.row.ID;
    }
    const auto achievement = tasks::ReadRow(Row(101, 2, "3|10", "1|1"), nullptr);
    EXPECT_EQ(tasks::Description(*achievement, "合成达人"),
              "合成达人\n<size=23>获得过至少10辆3级车</size> ");
}

// Rows the game could not count are refused with their reason, a target of 0 among them.
TEST(TaskRows, BrokenRowsAreRefused) {
    const missionsData broken[] = {
        Row(1, 1, "0|0", "1|100"),   // target 0: nothing would ever unlock it
        Row(2, 1, "0|-1", "1|100"),  // negative target
        Row(3, 1, "5", "1|100"),     // one part
        Row(4, 1, "0|5", "1"),       // no amount
        Row(5, 1, "a|5", "1|100"),   // not a number
        Row(6, 1, "0|5", "1|-3"),    // negative reward
        Row(7, 2, "2|1", "1|100"),   // an achievement codes 1 and 2 could never reach
    };
    for (const missionsData& row : broken) {
        std::string problem;
        EXPECT_FALSE(tasks::ReadRow(row, &problem)) << row.ID;
        EXPECT_NE(problem.find("task " + std::to_string(row.ID)), std::string::npos) << problem;
    }
}

TEST(TaskRows, ShortCoinsDropTheRemainder) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00k"},
        {2500, "2.00k"},
        {999999, "999.00k"},
        {1'000'000, "1.00m"},
        {1'234'567, "1.00m"},
        {1'000'000'000, "999.00m"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(tasks::ShortCoins(n), text) << n;
}

TEST(TaskRows, StoredStates) {
    EXPECT_EQ(tasks::ParseState("3-1-0"), (tasks::RowState{3, 1, 0}));
    EXPECT_EQ(tasks::FormatState({5, 1, 1}), "5-1-1");
    for (const char* damaged : {"", "3-1", "3-1-0-0", "x-0-0", "-1-0-0", "3-2-0", "3-0-7"})
        EXPECT_FALSE(tasks::ParseState(damaged)) << damaged;
}

// The new-day test compares whole dates, as the sign-in does; a later stored day is today.
TEST(TaskRows, NewDay) {
    using D = game::profile_text::CalendarDate;
    struct Case {
        const char* stored;
        D today;
        bool newDay;
    };
    const Case cases[] = {
        {"-", {2026, 5, 1}, true},
        {"2026,5,1", {2026, 5, 1}, false},
        {"2026,4,30", {2026, 5, 1}, true},
        {"2026,12,31", {2027, 1, 1}, true},  // by the year
        {"2027,3,3", {2027, 2, 20}, false},  // a later day: as today
        {"2027,3,21", {2027, 2, 20}, false},
        {"2026,5,x", {2026, 5, 1}, true},  // damaged: as never saved
    };
    for (const Case& c : cases)
        EXPECT_EQ(tasks::IsNewDay(c.stored, c.today), c.newDay) << c.stored;
}

}  // namespace
