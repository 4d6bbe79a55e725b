#include <gtest/gtest.h>

#include <vector>

#include "engine/base/DateTime.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/Table.h"
#include "game/core/data/TableLoader.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/shop/PurchaseRules.h"

namespace game::income {
namespace {

TEST(IncomeProps, PayFourTwentyFourAndFortyEightHoursOfOutput) {
    const engine::Decimal output = *engine::Decimal::Parse("12.5");
    EXPECT_EQ(PropReward(output, kTimeProps[0].hours), engine::Decimal(180000));
    EXPECT_EQ(PropReward(output, kTimeProps[1].hours), engine::Decimal(180000 * 6));
    EXPECT_EQ(PropReward(output, kTimeProps[2].hours), engine::Decimal(180000 * 12));
    EXPECT_EQ(kTimeProps[0].diamonds, 55);
    EXPECT_EQ(kTimeProps[1].diamonds, 255);
    EXPECT_EQ(kTimeProps[2].diamonds, 430);
    EXPECT_EQ(PropReward(engine::Decimal(), 48), engine::Decimal());
    // Twelve top cars for two days lie beyond the decimal range: the largest amount.
    const engine::Decimal top = *engine::Decimal::Parse("1090800000000000000000000");
    EXPECT_EQ(PropReward(top, 48), engine::Decimal::MaxValue());
}

TEST(IncomeBoost, BarIsFullFromHalfAnHourAndEmptyOnceOver) {
    EXPECT_FLOAT_EQ(BoostBarValue(300), 300.0f / 1800);  // two grants: a sixth
    EXPECT_FLOAT_EQ(BoostBarValue(1800), 1);
    EXPECT_FLOAT_EQ(BoostBarValue(7200), 1);
    EXPECT_FLOAT_EQ(BoostBarValue(-5), 0);
}

TEST(IncomeBoost, TheMultiplierAddsCardsAndBoosts) {
    const std::vector<purchase::BoostCard> cards = {
        {1, 1, 10, true}, {1, 3, 30, true}, {2, 1, 5, true}};
    struct Case {
        int speedLevel;
        bool x2, x5;
        float multiplier;
    };
    for (const Case& c :
         {Case{0, false, false, 1.0f}, Case{0, true, false, 3.0f}, Case{0, false, true, 6.0f},
          Case{0, true, true, 8.0f}, Case{1, true, false, 3.1f}, Case{3, true, true, 8.3f},
          Case{3, false, false, 1.3f}}) {
        EXPECT_FLOAT_EQ(purchase::SpeedFor(c.speedLevel, cards, c.x2, c.x5), c.multiplier)
            << "card " << c.speedLevel << " x2 " << c.x2 << " x5 " << c.x5;
    }
}

// The absence measured from a stored time text.
constexpr int64_t kNow = 639'000'000'000'000'000;  // in 2025
std::string Before(double minutes) {
    return profile_text::FormatTicks(
        kNow - static_cast<int64_t>(minutes * engine::TimeSpan::kTicksPerMinute));
}

TEST(OfflineIncome, TenMinutesAwayIsTheThreshold) {
    EXPECT_LT(*MinutesAway(Before(9 + 59.0 / 60), kNow), kMinOfflineMinutes);
    EXPECT_GE(*MinutesAway(Before(10), kNow), kMinOfflineMinutes);
    EXPECT_DOUBLE_EQ(*MinutesAway(Before(10), kNow), 10.0);
}

TEST(OfflineIncome, NoDamagedOrFutureTimePays) {
    EXPECT_FALSE(MinutesAway("", kNow));
    EXPECT_FALSE(MinutesAway("yesterday", kNow));
    EXPECT_FALSE(MinutesAway("-5", kNow));
    // A readable count from before any save could be made: centuries away, never paid.
    EXPECT_FALSE(MinutesAway("0", kNow));
    EXPECT_FALSE(MinutesAway("12345", kNow));
    // A clock set back: a negative absence.
    EXPECT_LT(*MinutesAway(Before(-120), kNow), 0);
}

TEST(OfflineIncome, BracketsPickTheLastMatchingRowOrTheLastRow) {
    const std::vector<OfflineBracket> rows = {{10, 60, 1.0f}, {60, 600, 0.5f}};
    struct Case {
        double minutes;
        double reward;
    };
    // A grid output of 2 coins per second.
    for (const Case& c : {Case{30, 3600}, Case{120, 7200}, Case{1000, 60000}, Case{60, 3600}}) {
        EXPECT_DOUBLE_EQ(OfflineReward(c.minutes, 2, OfflineMultiple(c.minutes, rows)), c.reward)
            << c.minutes << " minutes";
    }
    EXPECT_DOUBLE_EQ(OfflineReward(30, 0, 1.0f), 0);
    EXPECT_EQ(OfflineMultiple(30, {}), 0);
    // The largest offer: the longest absence (600 minutes) at the largest multiple (1.0), which
    // no row pays together; no absence offers more.
    EXPECT_DOUBLE_EQ(LargestOfflineOffer(2, rows), 72000);
    for (const double away : {30.0, 59.9, 599.0, 600.0, 1e6}) {
        const double paid = PaidOfflineMinutes(away, rows);
        EXPECT_LE(OfflineReward(paid, 2, OfflineMultiple(paid, rows)), LargestOfflineOffer(2, rows))
            << away;
    }
    EXPECT_EQ(LargestOfflineOffer(2, {}), 0);
}

// The paid span ends at the longest absence the table knows, wherever its row stands.
TEST(OfflineIncome, ThePaidSpanEndsAtTheLargestMaxTimeOfTheTable) {
    const std::vector<OfflineBracket> unsorted = {{600, 1440, 0.6f}, {10, 60, 0.5f}};
    EXPECT_EQ(LongestOfflineMinutes(unsorted), 1440);
    const double paid = PaidOfflineMinutes(1000, unsorted);
    EXPECT_DOUBLE_EQ(paid, 1000);
    // A grid output of 2 coins per second.
    EXPECT_NEAR(OfflineReward(paid, 2, OfflineMultiple(paid, unsorted)), 72000, 0.01);
    EXPECT_DOUBLE_EQ(PaidOfflineMinutes(5000, unsorted), 1440);
    EXPECT_FALSE(LongestOfflineMinutes({}));
    EXPECT_DOUBLE_EQ(PaidOfflineMinutes(5000, {}), 5000);
}

TEST(OfflineIncome, TheShippedTableCoversEveryAbsence) {
    ASSERT_TRUE(TableLoader::LoadAll().empty());
    std::vector<OfflineBracket> rows;
    for (const auto& row : Table<game::offlinerewardData>::values)
        rows.push_back({row->min_time, row->max_time, row->revenue_multiple});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().min_time, 10);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].min_time, rows[i - 1].max_time) << "a gap before row " << i;
        EXPECT_LE(rows[i].revenue_multiple, rows[i - 1].revenue_multiple);
    }
    // Two hours away fall in the second bracket.
    EXPECT_FLOAT_EQ(OfflineMultiple(120, rows), rows[1].revenue_multiple);
}

}  // namespace
}  // namespace game::income
