#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/main/MainPanelRules.h"
#include "game/economy/rating/RatingPrompt.h"
#include "tests/game/scene/ClockWorld.h"

// The daily and timed features of a stored profile against the clock of the next start: what
// each pays and whether it is locked. "last" is the time the previous run saved last (none: a
// profile that has none); "clock" is the device clock at the start. A daily feature remembers
// its latest paid day under its own key and the one before it under the key + ".before".
namespace {

using engine::DateTime;
using game_test::ClockWorld;

enum class Feature { Card, Offline, Boost, Rating, SignIn, Tickets, Lottery, Tasks };

struct Row {
    const char* name;
    Feature feature;
    std::vector<std::pair<std::string, std::string>> stored;
    std::optional<DateTime> last;
    DateTime clock;
    // Card: diamonds paid. Offline: minutes paid times their multiple (0 without an offer).
    // Boost: seconds left of the x2 boost (0 once over). Rating, sign-in: 1 when open today.
    // Tickets, lottery: tickets and free draws after the start. Tasks: 1 when the daily rows
    // started again.
    int expected;
    // Keys as the start leaves them.
    std::vector<std::pair<std::string, std::string>> after = {};
    // Integer keys stored with `stored`.
    std::vector<std::pair<std::string, int>> storedInts = {};
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

std::string Day(int y, int m, int d) {
    return DateTime(y, m, d).ToString();
}
std::string Ticks(const DateTime& at) {
    return game::profile_text::FormatTicks(at.Ticks());
}

const DateTime k19{2026, 12, 19, 9, 0, 0};
const DateTime kLast19{2026, 12, 19, 9, 5, 0};
const std::string kMonthCard = "BuyMonthCardTime";
const std::string kMonthPaid = "MonthCardUserGetDiamondsRewardTimes";
const std::string kBought = DateTime(2026, 12, 10, 9, 0, 0).ToString();

const std::vector<Row> kRows = {
    // Cards and packs: once for a day due by the day rule, within purchase <= now < end.
    {"CardPaidYesterday",
     Feature::Card,
     {{kMonthCard, kBought}, {kMonthPaid, Day(2026, 12, 18)}},
     DateTime(2026, 12, 18, 21, 0, 0),
     k19,
     40,
     {{kMonthPaid, Day(2026, 12, 19)}, {kMonthPaid + ".before", "2026,12,18"}}},
    {"CardPaidToday",
     Feature::Card,
     {{kMonthCard, kBought}, {kMonthPaid, Day(2026, 12, 19)}},
     kLast19,
     DateTime(2026, 12, 19, 10, 0, 0),
     0},
    {"CardPaidTodayClockADayBack",
     Feature::Card,
     {{kMonthCard, kBought}, {kMonthPaid, Day(2026, 12, 19)}},
     kLast19,
     DateTime(2026, 12, 18, 9, 0, 0),
     0,
     {{kMonthPaid, Day(2026, 12, 19)}, {kMonthPaid + ".before", "2026,12,18"}}},
    {"CardPaidYesterdayAndTodayClockADayBack",
     Feature::Card,
     {{kMonthCard, kBought},
      {kMonthPaid, Day(2026, 12, 19)},
      {kMonthPaid + ".before", "2026,12,18"}},
     kLast19,
     DateTime(2026, 12, 18, 9, 0, 0),
     0},
    {"CardPaidTodayClockAYearBack",
     Feature::Card,
     {{kMonthCard, kBought}, {kMonthPaid, Day(2026, 12, 19)}},
     kLast19,
     DateTime(2025, 12, 19, 9, 0, 0),
     0},
    {"CardThreeDaysOnPaysOneDay",
     Feature::Card,
     {{kMonthCard, kBought}, {kMonthPaid, Day(2026, 12, 19)}},
     kLast19,
     DateTime(2026, 12, 22, 9, 0, 0),
     40},
    {"CardNeverPaidDayBetweenItsLastTwo",
     Feature::Card,
     {{kMonthCard, kBought},
      {kMonthPaid, Day(2026, 12, 21)},
      {kMonthPaid + ".before", "2026,12,18"}},
     std::nullopt,
     k19,
     40,
     {{kMonthPaid, Day(2026, 12, 21)}, {kMonthPaid + ".before", "2026,12,19"}}},
    {"CardBoughtAfterTheClock",
     Feature::Card,
     {{kMonthCard, DateTime(2026, 12, 21, 9, 0, 0).ToString()}, {kMonthPaid, Day(2026, 12, 21)}},
     std::nullopt,
     k19,
     0,
     {{kMonthPaid, Day(2026, 12, 21)}, {kMonthPaid + ".before", "<none>"}}},
    {"ValuePackPaidYesterday",
     Feature::Card,
     {{"SuperPackageGetDiamonds", Day(2026, 12, 18)}},
     kLast19,
     DateTime(2026, 12, 20, 9, 0, 0),
     50,
     {{"SuperPackageGetDiamonds", Day(2026, 12, 20)}},
     {{"IsHaveSuperPackage", 1}}},
    {"ValuePackPaidTodayClockAYearBack",
     Feature::Card,
     {{"SuperPackageGetDiamonds", Day(2026, 12, 19)},
      {"SuperPackageGetDiamonds.before", "2026,12,18"}},
     kLast19,
     DateTime(2025, 12, 19, 9, 0, 0),
     0,
     {},
     {{"IsHaveSuperPackage", 1}}},
    {"DayCardWithinItsDay",
     Feature::Card,
     {{"BuyDayCardTime", DateTime(2026, 12, 18, 9, 30, 0).ToString()},
      {"DayCardUserGetDiamondsRewardTimes", Day(2026, 12, 18)}},
     DateTime(2026, 12, 18, 21, 0, 0),
     k19,
     30},
    {"DayCardEndedExactly",
     Feature::Card,
     {{"BuyDayCardTime", DateTime(2026, 12, 18, 9, 0, 0).ToString()},
      {"DayCardUserGetDiamondsRewardTimes", Day(2026, 12, 18)}},
     DateTime(2026, 12, 18, 21, 0, 0),
     k19,
     0},

    // Offline income: from the last save, never backwards, at most the table's last bracket.
    {"OfflineTwoHours", Feature::Offline, {}, DateTime(2026, 12, 19, 7, 0, 0), k19, 48},
    {"OfflineNineMinutes", Feature::Offline, {}, k19, DateTime(2026, 12, 19, 9, 9, 0), 0},
    {"OfflineClockAYearBack",
     Feature::Offline,
     {},
     k19,
     DateTime(2025, 12, 19, 9, 0, 0),
     0,
     {{"lastTime", Ticks(k19)}}},
    {"OfflineLastSaveAYearAhead",
     Feature::Offline,
     {},
     DateTime(2027, 12, 19, 9, 0, 0),
     k19,
     0,
     {{"lastTime", Ticks(DateTime(2027, 12, 19, 9, 0, 0))}}},
    {"OfflineTenYearsAhead", Feature::Offline, {}, k19, DateTime(2036, 12, 19, 9, 0, 0), 52560},

    // The x2 boost's end: what was left at the last save is left, never more.
    {"BoostRunning",
     Feature::Boost,
     {{"up2RateSpeedTarget", Ticks(DateTime(2026, 12, 19, 9, 2, 30))}},
     k19,
     DateTime(2026, 12, 19, 9, 1, 0),
     90},
    {"BoostClockAYearBack",
     Feature::Boost,
     {{"up2RateSpeedTarget", Ticks(DateTime(2026, 12, 19, 9, 2, 30))}},
     k19,
     DateTime(2025, 12, 19, 9, 0, 0),
     150},
    {"BoostOver",
     Feature::Boost,
     {{"up2RateSpeedTarget", Ticks(DateTime(2026, 12, 19, 9, 2, 30))}},
     k19,
     DateTime(2026, 12, 19, 9, 5, 0),
     0},
    {"BoostEndBeyondADay",
     Feature::Boost,
     {{"up2RateSpeedTarget", Ticks(DateTime(2027, 1, 19, 9, 0, 0))}},
     std::nullopt,
     k19,
     86400},

    // The rating prompt: once a day, whole dates.
    {"RatingDecidedYesterday",
     Feature::Rating,
     {{"CommentTime", "2026,12,18"}},
     kLast19,
     DateTime(2026, 12, 19, 10, 0, 0),
     1},
    {"RatingDecidedToday",
     Feature::Rating,
     {{"CommentTime", "2026,12,19"}},
     kLast19,
     DateTime(2026, 12, 19, 10, 0, 0),
     0},
    {"RatingDecidedTodayClockAMonthBack",
     Feature::Rating,
     {{"CommentTime", "2026,12,19"}},
     kLast19,
     DateTime(2026, 11, 20, 9, 0, 0),
     0},
    {"RatingDecidedAYearAhead",
     Feature::Rating,
     {{"CommentTime", "2027,5,20"}},
     std::nullopt,
     k19,
     0,
     {{"CommentTime", "2027,5,20"}, {"CommentTime.before", "2026,12,19"}}},
    {"RatingDecidedAYearAheadAndYesterday",
     Feature::Rating,
     {{"CommentTime", "2027,5,20"}, {"CommentTime.before", "2026,12,18"}},
     std::nullopt,
     k19,
     1},

    // Sign-in.
    {"SignedYesterday",
     Feature::SignIn,
     {{"QianDaoTime", "2026,12,18"}},
     kLast19,
     DateTime(2026, 12, 20, 9, 0, 0),
     1},
    {"SignedToday",
     Feature::SignIn,
     {{"QianDaoTime", "2026,12,19"}},
     kLast19,
     DateTime(2026, 12, 19, 10, 0, 0),
     0},
    {"SignedTodayClockADayBack",
     Feature::SignIn,
     {{"QianDaoTime", "2026,12,19"}},
     kLast19,
     DateTime(2026, 12, 18, 9, 0, 0),
     0,
     {{"QianDaoTime", "2026,12,19"}, {"QianDaoTime.before", "2026,12,18"}}},
    {"SignedYesterdayAndTodayClockADayBack",
     Feature::SignIn,
     {{"QianDaoTime", "2026,12,19"}, {"QianDaoTime.before", "2026,12,18"}},
     kLast19,
     DateTime(2026, 12, 18, 9, 0, 0),
     0},
    {"SignedInARunAYearAhead",
     Feature::SignIn,
     {{"QianDaoTime", "2027,12,19"}},
     DateTime(2027, 12, 19, 9, 5, 0),
     k19,
     0,
     {{"QianDaoTime", "2027,12,19"}, {"QianDaoTime.before", "2026,12,19"}}},
    {"SignedAYearAheadThenTheNextDay",
     Feature::SignIn,
     {{"QianDaoTime", "2027,12,19"}, {"QianDaoTime.before", "2026,12,19"}},
     DateTime(2027, 12, 19, 9, 5, 0),
     DateTime(2026, 12, 20, 9, 0, 0),
     1},

    // Challenge tickets (none left): three on a new day.
    {"TicketsRefreshedYesterday",
     Feature::Tickets,
     {{"ChallengDayTime", "2026,12,18"}},
     kLast19,
     DateTime(2026, 12, 20, 9, 0, 0),
     3,
     {{"ChallengDayTime", "2026,12,20"}}},
    {"TicketsRefreshedToday",
     Feature::Tickets,
     {{"ChallengDayTime", "2026,12,19"}},
     kLast19,
     DateTime(2026, 12, 19, 10, 0, 0),
     0},
    {"TicketsRefreshedTodayClockADayBack",
     Feature::Tickets,
     {{"ChallengDayTime", "2026,12,19"}},
     kLast19,
     DateTime(2026, 12, 18, 9, 0, 0),
     0,
     {{"ChallengDayTime", "2026,12,19"}, {"ChallengDayTime.before", "2026,12,18"}}},
    {"TicketsRefreshedAYearAhead",
     Feature::Tickets,
     {{"ChallengDayTime", "2027,12,19"}},
     std::nullopt,
     k19,
     0,
     {{"ChallengDayTime", "2027,12,19"}, {"ChallengDayTime.before", "2026,12,19"}}},
    {"TicketsRefreshedAYearAheadThenTheNextDay",
     Feature::Tickets,
     {{"ChallengDayTime", "2027,12,19"}, {"ChallengDayTime.before", "2026,12,19"}},
     std::nullopt,
     DateTime(2026, 12, 20, 9, 0, 0),
     3},

    // The free lottery draws (none left): back at the refill moment, never more than 8 h away.
    {"LotteryRefillPassed",
     Feature::Lottery,
     {{"restorefreeTime", Ticks(DateTime(2026, 12, 19, 8, 0, 0))}},
     kLast19,
     k19,
     3},
    {"LotteryRefillAhead",
     Feature::Lottery,
     {{"restorefreeTime", Ticks(DateTime(2026, 12, 19, 17, 0, 0))}},
     kLast19,
     DateTime(2026, 12, 19, 10, 0, 0),
     0},
    // What was left of the wait at the last save is left: 7 h 55 min.
    {"LotteryRefillClockAYearBack",
     Feature::Lottery,
     {{"restorefreeTime", Ticks(DateTime(2026, 12, 19, 17, 0, 0))}},
     kLast19,
     DateTime(2025, 12, 19, 9, 0, 0),
     0,
     {{"restorefreeTime", Ticks(DateTime(2025, 12, 19, 16, 55, 0))}}},
    {"LotteryRefillAYearAheadWithoutLastTime",
     Feature::Lottery,
     {{"restorefreeTime", Ticks(DateTime(2027, 12, 19, 17, 0, 0))}},
     std::nullopt,
     k19,
     0,
     {{"restorefreeTime", Ticks(DateTime(2026, 12, 19, 17, 0, 0))}}},

    // Daily tasks (the merge task claimed): the rows start again on a new day.
    {"TasksOfYesterday",
     Feature::Tasks,
     {{"missionDataSingle", "2026,12,18"}},
     kLast19,
     DateTime(2026, 12, 20, 9, 0, 0),
     1},
    {"TasksOfToday",
     Feature::Tasks,
     {{"missionDataSingle", "2026,12,19"}},
     kLast19,
     DateTime(2026, 12, 19, 10, 0, 0),
     0},
    {"TasksOfTodayClockAMonthBack",
     Feature::Tasks,
     {{"missionDataSingle", "2026,12,19"}},
     kLast19,
     DateTime(2026, 11, 20, 9, 0, 0),
     0,
     {{"missionDataSingle", "2026,12,19"}, {"missionDataSingle.before", "2026,11,20"}}},
    {"TasksOfAYearAhead",
     Feature::Tasks,
     {{"missionDataSingle", "2027,12,19"}},
     std::nullopt,
     k19,
     0,
     {{"missionDataSingle", "2027,12,19"}, {"missionDataSingle.before", "2026,12,19"}}},
    {"TasksOfAYearAheadThenTheNextDay",
     Feature::Tasks,
     {{"missionDataSingle", "2027,12,19"}, {"missionDataSingle.before", "2026,12,19"}},
     std::nullopt,
     DateTime(2026, 12, 20, 9, 0, 0),
     1},
};

class ClockTable : public ClockWorld, public ::testing::WithParamInterface<Row> {
  protected:
    int Observed(Feature feature);
};

int ClockTable::Observed(Feature feature) {
    switch (feature) {
        case Feature::Card:
            return Diamonds() - 100;
        case Feature::Offline: {
            const std::optional<double> offer = OfflineOffer();
            return offer ? static_cast<int>(std::lround(*offer / (60 * GridOutput()))) : 0;
        }
        case Feature::Boost: {
            const std::optional<int> left = game::main_screen::BoostSecondsLeft(
                engine::PlayerPrefs::GetString("up2RateSpeedTarget"), DateTime::Now().Ticks());
            return left ? std::max(0, *left) : -1;
        }
        case Feature::Rating:
            return game::RatingPrompt::Instance()->IsCanComment() ? 1 : 0;
        case Feature::SignIn:
            return Calendar().IsCanQianDao() ? 1 : 0;
        case Feature::Tickets:
            return Profile().challengTimes;
        case Feature::Lottery:
            return FreeDraws();
        case Feature::Tasks:
            return engine::PlayerPrefs::GetString("missionData1") == "0-0-0" ? 1 : 0;
    }
    return -1;
}

TEST_P(ClockTable, PaysAndLocks) {
    const Row& row = GetParam();
    Store(row.stored);
    for (const auto& [key, value] : row.storedInts)
        StoreInt(key, value);
    if (row.last) Store({{"lastTime", Ticks(*row.last)}});
    switch (row.feature) {
        case Feature::Rating:
            StoreInt("TodayIsComment", 1);
            break;
        case Feature::SignIn:
            Store({{"QianDao", "1,0,0,0,0,0,0"}});
            break;
        case Feature::Tickets:
            StoreInt("ChallengTimes", 0);
            break;
        case Feature::Lottery:
            StoreInt("FreeLotteryCount", 0);
            break;
        case Feature::Tasks:
            Store({{"missionData1", "5-1-1"}});
            break;
        default:
            break;
    }
    StartAt(row.clock);
    EXPECT_EQ(Observed(row.feature), row.expected);
    for (const auto& [key, value] : row.after)
        EXPECT_EQ(Stored(key), value) << key;
    for (const std::string& key : engine::PlayerPrefs::Store().Keys())
        EXPECT_NE(game::FindProfileKey(key), nullptr) << "not listed: " << key;
    // The stored time of the last save never moves back.
    if (row.last) {
        EXPECT_GE(*game::profile_text::ParseTicks(Stored("lastTime")), row.last->Ticks());
    }
}

INSTANTIATE_TEST_SUITE_P(StoredDaysAgainstTheClock, ClockTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
