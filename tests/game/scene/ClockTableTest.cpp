#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/economy/carchoice/PayTryCarPanel.h"
#include "game/economy/main/MainPanelRules.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/MoneyPanel.h"
#include "game/economy/tasks/MissionItem.h"
#include "game/economy/tasks/TaskPanel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/FuHuoPanel.h"
#include "tests/game/scene/ClockWorld.h"

// The daily and timed features of a stored profile against the clock of the next start: what
// each pays and whether it is locked. "last" is the time the previous run saved last (none: a
// profile that has none); "clock" is the device clock at the start. A daily feature remembers
// its latest paid day under its own key and the one before it under the key + ".before".
namespace {

using engine::DateTime;
using game_test::ClockWorld;

enum class Feature { Card, Offline, Boost, Rating, SignIn, Tickets, Lottery, Tasks, Window };

struct Row {
    const char* name;
    Feature feature;
    std::vector<std::pair<std::string, std::string>> stored;
    std::optional<DateTime> last;
    DateTime clock;
    // Card: diamonds paid. Offline: minutes paid times their multiple (0 without an offer).
    // Boost: seconds left of the x2 boost (0 once over). Rating, sign-in: 1 when open today.
    // Tickets, lottery: tickets and free draws after the start. Tasks: 1 when the daily rows
    // started again. Window: the timed cards and packages active after the start.
    int expected;
    // Keys as the start leaves them.
    std::vector<std::pair<std::string, std::string>> after = {};
    // Integer keys stored with `stored`.
    std::vector<std::pair<std::string, int>> storedInts = {};
};

// A table row's test name.
template <typename T>
std::string RowName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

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
    // The game's time stands at the last save: the refill moment stays where it was.
    {"LotteryRefillClockAYearBack",
     Feature::Lottery,
     {{"restorefreeTime", Ticks(DateTime(2026, 12, 19, 17, 0, 0))}},
     kLast19,
     DateTime(2025, 12, 19, 9, 0, 0),
     0,
     {{"restorefreeTime", Ticks(DateTime(2026, 12, 19, 17, 0, 0))},
      {"lastTime.before", Ticks(DateTime(2025, 12, 19, 9, 0, 0))}}},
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

// The fixture's player with the features of the tables.
class ClockFeatures : public ClockWorld {
  protected:
    // A feature's keys as the player has them before the first start.
    void StoreFeature(Feature feature);
    // What a start shows of a feature (see Row::expected; a card's diamonds are those paid
    // since `diamondsBefore`).
    static int Observed(Feature feature, int diamondsBefore = 100);
};

int ClockFeatures::Observed(Feature feature, int diamondsBefore) {
    switch (feature) {
        case Feature::Card:
            return Diamonds() - diamondsBefore;
        case Feature::Offline: {
            const std::optional<double> offer = OfflineOffer();
            return offer ? static_cast<int>(std::lround(*offer / (60 * GridOutput()))) : 0;
        }
        case Feature::Boost: {
            // At the start: the start's own run has taken some of them since.
            const std::optional<int> left = game::main_screen::BoostSecondsLeft(
                engine::PlayerPrefs::GetString("up2RateSpeedTarget"), StartMoment());
            return std::max(0, left.value_or(0));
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
        case Feature::Window: {
            const game::HuaWeiVipController* vip = game::HuaWeiVipController::ins();
            if (!vip) return -1;
            return vip->IsDayCardUser + vip->IsWeekCardUser + vip->IsMonthCardUser +
                   vip->NewPackage + vip->FuHuoPackage + vip->IsFirstBuy;
        }
    }
    return -1;
}

void ClockFeatures::StoreFeature(Feature feature) {
    switch (feature) {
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
}

class ClockTable : public ClockFeatures, public ::testing::WithParamInterface<Row> {};

TEST_P(ClockTable, PaysAndLocks) {
    const Row& row = GetParam();
    Store(row.stored);
    for (const auto& [key, value] : row.storedInts)
        StoreInt(key, value);
    if (row.last) Store({{"lastTime", Ticks(*row.last)}});
    StoreFeature(row.feature);
    StartAt(row.clock);
    EXPECT_EQ(Observed(row.feature), row.expected);
    for (const auto& [key, value] : row.after) {
        if (key == "lastTime" || key == "lastTime.before") {
            // Moments of the game's time, which ran on with the start's run.
            const std::optional<int64_t> stored = game::profile_text::ParseTicks(Stored(key));
            ASSERT_TRUE(stored) << key;
            EXPECT_GE(*stored, *game::profile_text::ParseTicks(value)) << key;
            EXPECT_LE(*stored, *game::profile_text::ParseTicks(value) + RunTicks()) << key;
        } else {
            EXPECT_EQ(Stored(key), value) << key;
        }
    }
    for (const std::string& key : engine::PlayerPrefs::Store().Keys())
        EXPECT_NE(game::FindProfileKey(key), nullptr) << "not listed: " << key;
    // The stored time of the last save never moves back.
    if (row.last) {
        EXPECT_GE(*game::profile_text::ParseTicks(Stored("lastTime")), row.last->Ticks());
    }
}

INSTANTIATE_TEST_SUITE_P(StoredDaysAgainstTheClock, ClockTable, ::testing::ValuesIn(kRows),
                         RowName<Row>);

// The windows of the cards and packages against a clock set back: they count on the game's
// time, which stands at the last save, so a clock set back neither ends nor revives one.
const std::vector<Row> kWindowRows = {
    {"MonthCardBoughtAfterTheClock",
     Feature::Window,
     {{kMonthCard, k19.ToString()}},
     kLast19,
     DateTime(2026, 12, 18, 9, 0, 0),
     1},
    {"DayCardEndedClockBackIntoItsDay",
     Feature::Window,
     {{"BuyDayCardTime", DateTime(2026, 12, 10, 9, 0, 0).ToString()}},
     kLast19,
     DateTime(2026, 12, 10, 12, 0, 0),
     0},
    {"StarterPackEndedClockBackIntoItsWeek",
     Feature::Window,
     {{"BuyNewPackageTime", kBought}},
     kLast19,
     DateTime(2026, 12, 12, 9, 0, 0),
     0},
    {"RevivePackBoughtAfterTheClock",
     Feature::Window,
     {{"FuHuoPackageBuyTime", k19.ToString()}},
     kLast19,
     DateTime(2026, 12, 18, 9, 0, 0),
     1},
    {"RevivePackEndedClockBackIntoItsWeek",
     Feature::Window,
     {{"FuHuoPackageBuyTime", kBought}},
     kLast19,
     DateTime(2026, 12, 12, 9, 0, 0),
     0},
};

INSTANTIATE_TEST_SUITE_P(WindowsAgainstTheClock, ClockTable, ::testing::ValuesIn(kWindowRows),
                         RowName<Row>);

// Bought while the clock stands back, a card, the revive package and the paid try car count
// from the game's time; the store's countdown counts down on it too.
TEST_F(ClockFeatures, WhatIsBoughtWhileTheClockStandsBackCountsOnTheGamesTime) {
    Store({{"lastTime", Ticks(kLast19)}, {kMonthCard, kBought}});
    StartAt(DateTime(2026, 12, 18, 9, 0, 0));
    auto& panels = game::UIManager::Instance();
    auto* shop = panels.GetPanel<game::MoneyPanel>(game::PanelType::MoneyPanel);
    ASSERT_NE(shop, nullptr);
    shop->OnEnter();
    w.Run(0.1);
    // 30 days from the 10th at 9:00, at the game's 19th 9:05.
    EXPECT_TRUE(shop->levelTime[2]->text().starts_with("20天23:5")) << shop->levelTime[2]->text();
    shop->OnVipBtnClick(0);
    panels.GetPanel<game::FuHuoPanel>(game::PanelType::FuHuoPanel)->OnBuyFuHuoPackage();
    panels.GetPanel<game::PayTryCarPanel>(game::PanelType::PayTryCarPanel)->PayForTryCar();
    w.Run(0.5);
    for (const char* key : {"BuyDayCardTime", "FuHuoPackageBuyTime", "PayTryCarTenTimes"}) {
        const std::optional<DateTime> bought = DateTime::Parse(Stored(key));
        ASSERT_TRUE(bought) << key;
        EXPECT_GE(bought->Ticks(), kLast19.Ticks()) << key << " " << Stored(key);
    }
    // The clock right again: the day card's 24 hours and the package's week run from then.
    Restart(DateTime(2026, 12, 20, 9, 0, 0));
    EXPECT_TRUE(game::HuaWeiVipController::ins()->IsDayCardUser);
    Restart(DateTime(2026, 12, 26, 9, 3, 0));
    EXPECT_TRUE(game::HuaWeiVipController::ins()->FuHuoPackage);
}

// Sequences of starts, each with the clock where a player puts it, for each feature: back then
// right, back twice, two jumps ahead, ahead then back. At each start the player uses the
// feature (spends the free draws and the tickets, buys 150 s of the x2 boost, signs in, decides
// on the rating, claims the merge task) unless the step says not to.
struct Step {
    DateTime clock;
    // What the start shows, as Row::expected.
    int expected;
    bool use = true;
};

struct Sequence {
    std::string name;
    Feature feature;
    std::vector<Step> steps;
    std::vector<std::pair<std::string, std::string>> stored = {};
    std::vector<std::pair<std::string, int>> storedInts = {};
};

void PrintTo(const Sequence& sequence, std::ostream* os) {
    *os << sequence.name;
}

DateTime At(int y, int m, int d, int h = 9, int min = 0, int s = 0) {
    return {y, m, d, h, min, s};
}

const std::vector<std::pair<std::string, std::string>> kMonthCardPaid18 = {
    {kMonthCard, kBought}, {kMonthPaid, Day(2026, 12, 18)}};
const std::vector<std::pair<std::string, std::string>> kPackPaid17 = {
    {"SuperPackageGetDiamonds", Day(2026, 12, 17)}};
const std::vector<std::pair<std::string, int>> kPackOwned = {{"IsHaveSuperPackage", 1}};

// The day features share their sequences: what each start shows is 1 for a day due, else 0
// (tickets: 3 or 0; cards and packs: their diamonds or 0).
std::vector<Step> DaySteps(const std::vector<std::pair<DateTime, bool>>& starts, int due) {
    std::vector<Step> steps;
    for (const auto& [at, isDue] : starts)
        steps.push_back({at, isDue ? due : 0});
    return steps;
}
const std::vector<std::pair<DateTime, bool>> kDaysBackThenRight = {{At(2026, 12, 19), true},
                                                                   {At(2026, 12, 18), false},
                                                                   {At(2026, 12, 19, 10), false},
                                                                   {At(2026, 12, 20), true}};
const std::vector<std::pair<DateTime, bool>> kDaysBackTwice = {{At(2026, 12, 19), true},
                                                               {At(2026, 12, 18), false},
                                                               {At(2026, 12, 17), false},
                                                               {At(2026, 12, 20), true}};
// Neither jump's day is paid again when the clock reaches it.
const std::vector<std::pair<DateTime, bool>> kDaysTwoJumpsAhead = {
    {At(2026, 12, 18), true},      {At(2027, 12, 19), true},      {At(2036, 12, 19), true},
    {At(2026, 12, 19), true},      {At(2026, 12, 19, 10), false}, {At(2026, 12, 20), true},
    {At(2027, 12, 19, 10), false}, {At(2027, 12, 20), true}};
const std::vector<std::pair<DateTime, bool>> kDaysAheadThenBack = {
    {At(2026, 12, 18), true},      {At(2027, 12, 19), true}, {At(2026, 12, 19), true},
    {At(2026, 12, 19, 10), false}, {At(2026, 12, 20), true}, {At(2027, 12, 19, 10), false}};

std::vector<Sequence> DaySequences(const char* feature, Feature kind, int due) {
    const std::string name(feature);
    return {{name + "BackThenRight", kind, DaySteps(kDaysBackThenRight, due)},
            {name + "BackTwice", kind, DaySteps(kDaysBackTwice, due)},
            {name + "TwoJumpsAhead", kind, DaySteps(kDaysTwoJumpsAhead, due)},
            {name + "AheadThenBack", kind, DaySteps(kDaysAheadThenBack, due)}};
}

std::vector<Sequence> AllSequences() {
    std::vector<Sequence> all = {
        // The free draws: back 8 hours of the game's time after they were spent, never sooner.
        {"LotteryBackThenRight",
         Feature::Lottery,
         {{k19, 3},
          {At(2026, 12, 18), 0},
          {At(2026, 12, 19, 9, 5), 0},
          {At(2026, 12, 19, 17, 1), 3}}},
        // Set back twice, the game's time runs again once the clock passes its first setting.
        {"LotteryBackTwice",
         Feature::Lottery,
         {{k19, 3}, {At(2026, 12, 18), 0}, {At(2026, 12, 17), 0}, {At(2026, 12, 18, 17, 5), 3}}},
        {"LotteryTwoJumpsAhead",
         Feature::Lottery,
         {{k19, 3},
          {At(2027, 12, 19), 3},
          {At(2036, 12, 19), 3},
          {At(2026, 12, 19, 9, 10), 0},
          {At(2026, 12, 19, 17, 15), 3}}},
        // Back and forth again after a run ahead: only time that passes counts.
        {"LotteryAheadThenBack",
         Feature::Lottery,
         {{At(2027, 12, 19), 3},
          {k19, 0},
          {At(2026, 12, 19, 17, 5), 3},
          {k19, 0},
          {At(2026, 12, 19, 17, 6), 0},
          {At(2026, 12, 20, 1, 10), 3}}},

        // The x2 boost bought once, 1.2 s into a start's run: its 150 s run down only as the
        // game's time runs, with the runs' 1.2 s each.
        {"BoostBackThenRight",
         Feature::Boost,
         {{k19, 0}, {At(2026, 12, 18), 150, false}, {At(2026, 12, 19, 9, 0, 10), 141, false}}},
        {"BoostBackTwice",
         Feature::Boost,
         {{k19, 0},
          {At(2026, 12, 18), 150, false},
          {At(2026, 12, 17), 148, false},
          {At(2026, 12, 19, 9, 0, 10), 141, false}}},
        {"BoostTwoJumpsAhead",
         Feature::Boost,
         {{k19, 0},
          {At(2027, 12, 19), 0},
          {At(2036, 12, 19), 0},
          {At(2026, 12, 19, 9, 0, 10), 150, false},
          {At(2026, 12, 19, 9, 2), 40, false},
          {At(2026, 12, 19, 9, 5), 0, false}}},
        {"BoostAheadThenBack",
         Feature::Boost,
         {{At(2027, 12, 19), 0},
          {k19, 150, false},
          {At(2026, 12, 18), 148, false},
          {At(2026, 12, 19, 9, 1, 40), 50, false},
          {At(2026, 12, 19, 9, 3, 20), 0, false}}},
    };
    for (auto [feature, kind, due] :
         {std::tuple{"SignIn", Feature::SignIn, 1}, std::tuple{"Tickets", Feature::Tickets, 3},
          std::tuple{"Tasks", Feature::Tasks, 1}, std::tuple{"Rating", Feature::Rating, 1}}) {
        for (Sequence& sequence : DaySequences(feature, kind, due))
            all.push_back(std::move(sequence));
    }
    // The month card (bought on the 10th, paid on the 18th) while its month runs; the value
    // pack, which has no end, for the jumps.
    std::vector<Sequence> card = DaySequences("MonthCard", Feature::Card, 40);
    std::vector<Sequence> pack = DaySequences("ValuePack", Feature::Card, 50);
    for (int i : {0, 1}) {
        card[i].stored = kMonthCardPaid18;
        all.push_back(card[i]);
    }
    for (int i : {2, 3}) {
        pack[i].stored = kPackPaid17;
        pack[i].storedInts = kPackOwned;
        all.push_back(pack[i]);
    }
    return all;
}

class ClockSequence : public ClockFeatures, public ::testing::WithParamInterface<Sequence> {
  protected:
    // The player uses the feature in the running game, or (the merge task) in the closed one.
    void Use(Feature feature) {
        switch (feature) {
            case Feature::Lottery:
                Profile().freeLotteryCount = 0;
                FreeDraws();
                break;
            case Feature::Boost:
                game::GameController::Instance()->AddupSpeedTime();
                break;
            case Feature::SignIn:
                Calendar().QianDaoSingleBtnClick();
                break;
            case Feature::Tickets:
                Profile().challengTimes = 0;
                break;
            case Feature::Rating:
                game::RatingPrompt::Instance()->RecordCommentTime();
                break;
            case Feature::Tasks:
                ClaimMergeTask();
                break;
            default:
                break;
        }
    }
    // Merges up to the merge task's target, then claims it.
    static void ClaimMergeTask() {
        auto* tasks =
            game::UIManager::Instance().GetPanel<game::TaskPanel>(game::PanelType::TaskPanel);
        ASSERT_TRUE(tasks);
        for (const auto& row : tasks->missionItemList) {
            if (!row || row->row.id != 1) continue;
            for (int i = row->grogressCurrent; i < row->grogressTarget; ++i)
                game::ProcessEventBus().DispatchEvent(game::events::kUpdateMission, 1);
            row->GetBtnClick();
            return;
        }
        FAIL() << "no merge task";
    }
};

TEST_P(ClockSequence, EachStartPaysAndLocksAsTimeReallyPassed) {
    const Sequence& sequence = GetParam();
    Store(sequence.stored);
    for (const auto& [key, value] : sequence.storedInts)
        StoreInt(key, value);
    StoreFeature(sequence.feature);
    // Decided the day before the first start.
    if (sequence.feature == Feature::Rating) {
        const DateTime before = sequence.steps.front().clock.AddDays(-1);
        Store({{"CommentTime",
                game::profile_text::FormatDate({before.Year(), before.Month(), before.Day()})}});
    }
    int diamonds = 100;
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
        const Step& step = sequence.steps[i];
        StartAt(step.clock);
        EXPECT_EQ(Observed(sequence.feature, diamonds), step.expected)
            << "start " << i + 1 << " at " << step.clock.ToString();
        diamonds = Diamonds();
        if (step.use) Use(sequence.feature);
        Close();
    }
}

INSTANTIATE_TEST_SUITE_P(StartsWithTheClockMoved, ClockSequence,
                         ::testing::ValuesIn(AllSequences()), RowName<Sequence>);

// Play at a device clock behind the game's time. A player starts at 12/19 9:00 and buys 150 s
// of the x2 boost or spends the free draws, starts again with the clock set back to 12/18, then
// to 12/17, further back than the reading the game remembers, and plays 1200 s there, the
// device clock running with the play. The game's time runs with the play all the same.
struct BehindRow {
    const char* name;
    Feature feature;
    // Seconds into the play, and what the feature shows then (ClockBehind::Live).
    std::vector<std::pair<double, int>> during;
    // The start after the play, and what it shows (as Row::expected).
    DateTime next;
    int nextExpected;
};

void PrintTo(const BehindRow& row, std::ostream* os) {
    *os << row.name;
}

const std::vector<BehindRow> kBehindRows = {
    // Bought 1.2 s into the first start's run; the two runs since took 2.4 s of it.
    {"BoostEndsAfterItsSeconds",
     Feature::Boost,
     {{0, 147}, {140, 7}, {150, 0}, {1200, 0}},
     At(2026, 12, 17, 9, 30),
     0},
    // The refill 8 hours after the draws were spent: the play's 20 minutes count once, at
    // the next start too, whose clock has passed the remembered reading by 8 h 1 min.
    {"LotteryCountdownRuns",
     Feature::Lottery,
     {{0, 28798}, {600, 28198}, {1200, 27598}},
     At(2026, 12, 18, 17, 1),
     3},
    // Two hours after the first start, the clock right: the play's 20 minutes are no absence;
    // the 100 minutes left pay at 0.5.
    {"OfflineSpanEndsWithThePlay", Feature::Offline, {}, At(2026, 12, 19, 11, 0), 50},
};

class ClockBehind : public ClockFeatures {
  protected:
    // The first start at 12/19 9:00 with the feature used, then the starts set back.
    void StartsSetBack(Feature feature) {
        StoreFeature(feature);
        StartAt(k19);
        if (feature == Feature::Boost) game::GameController::Instance()->AddupSpeedTime();
        if (feature == Feature::Lottery) {
            Profile().freeLotteryCount = 0;
            FreeDraws();
        }
        Restart(At(2026, 12, 18));
        Restart(At(2026, 12, 17));
    }
    // What a feature shows at the game's now: the x2 boost's seconds left, the seconds to the
    // free draws' refill.
    static int Live(Feature feature) {
        const int64_t now = game::GameData::NowTicks();
        if (feature == Feature::Boost) {
            return std::max(0, game::main_screen::BoostSecondsLeft(
                                   engine::PlayerPrefs::GetString("up2RateSpeedTarget"), now)
                                   .value_or(0));
        }
        const std::optional<int64_t> refill =
            game::profile_text::ParseTicks(Profile().restorefreeTime);
        return refill ? static_cast<int>(std::lround(static_cast<double>(*refill - now) /
                                                     engine::TimeSpan::kTicksPerSecond))
                      : 0;
    }
};

class ClockBehindTable : public ClockBehind, public ::testing::WithParamInterface<BehindRow> {};

TEST_P(ClockBehindTable, TheGameTimeRunsWithThePlay) {
    const BehindRow& row = GetParam();
    StartsSetBack(row.feature);
    double played = 0;
    for (const auto& [at, expected] : row.during) {
        Play(at - played);
        played = at;
        EXPECT_EQ(Live(row.feature), expected) << at << " s into the play";
    }
    Play(1200 - played);
    Restart(row.next);
    EXPECT_EQ(Observed(row.feature), row.nextExpected) << "at the next start";
}

INSTANTIATE_TEST_SUITE_P(PlayBehindTheGameTime, ClockBehindTable, ::testing::ValuesIn(kBehindRows),
                         RowName<BehindRow>);

// The boost's income (three times the grid's) ends with its seconds: over the whole play the
// grid earns what it earns unboosted plus two more times the boost's 147 s.
TEST_F(ClockBehind, ABoostsIncomeEndsWithItsSecondsDuringThePlay) {
    StartsSetBack(Feature::Boost);
    const double start = Profile().coinNum;
    Play(100);
    const double boosted = (Profile().coinNum - start) / 100;
    Play(200);
    const double afterBoost = Profile().coinNum;
    Play(900);
    const double unboosted = (Profile().coinNum - afterBoost) / 900;
    ASSERT_GT(unboosted, 0);
    EXPECT_NEAR(boosted / unboosted, 3, 0.1);
    EXPECT_NEAR((Profile().coinNum - start) / unboosted, 1200 + 2 * 147.6, 10);
}

// The clock records as no save of the game leaves them: none counts a moment, and each is
// kept aside. The device reading behind "lastTime" a day back, from which a damaged reading
// would count its distance to the clock; "lastTime" itself read as no previous save.
const DateTime k18{2026, 12, 18, 9, 0, 0};
const std::vector<Row> kDamagedClockRows = {
    {"BeforeReadingZero",
     Feature::Offline,
     {{"lastTime.before", "0"}},
     kLast19,
     k18,
     0,
     {{"lastTime.before.damaged", "0"},
      {"lastTime", Ticks(kLast19)},
      {"lastTime.before", Ticks(k18)}}},
    {"BeforeReadingBeforeAnyGameMoment",
     Feature::Offline,
     {{"lastTime.before", Ticks(DateTime(1999, 12, 31, 9, 0, 0))}},
     kLast19,
     k18,
     0,
     {{"lastTime.before.damaged", Ticks(DateTime(1999, 12, 31, 9, 0, 0))},
      {"lastTime", Ticks(kLast19)}}},
    {"BeforeReadingNegative",
     Feature::Offline,
     {{"lastTime.before", "-5"}},
     kLast19,
     k18,
     0,
     {{"lastTime.before.damaged", "-5"}, {"lastTime", Ticks(kLast19)}}},
    // Stored only while the device stands before "lastTime": one at or after it was never read.
    {"BeforeReadingNotBeforeLastTime",
     Feature::Offline,
     {{"lastTime.before", Ticks(kLast19)}},
     kLast19,
     k18,
     0,
     {{"lastTime.before.damaged", Ticks(kLast19)}, {"lastTime.before", Ticks(k18)}}},
    {"LastTimeZero",
     Feature::Offline,
     {{"lastTime", "0"}},
     std::nullopt,
     k19,
     0,
     {{"lastTime.damaged", "0"}, {"lastTime", Ticks(k19)}}},
    {"LastTimeBeforeAnyGameMoment",
     Feature::Offline,
     {{"lastTime", Ticks(DateTime(1990, 1, 1, 0, 0, 0))}},
     std::nullopt,
     k19,
     0,
     {{"lastTime.damaged", Ticks(DateTime(1990, 1, 1, 0, 0, 0))}}},
    {"LastTimeNotAMoment",
     Feature::Offline,
     {{"lastTime", "yesterday"}},
     std::nullopt,
     k19,
     0,
     {{"lastTime.damaged", "yesterday"}}},
    {"LastTimeTwoCenturiesAhead",
     Feature::Offline,
     {{"lastTime", Ticks(DateTime(2226, 12, 19, 9, 0, 0))}},
     std::nullopt,
     k19,
     0,
     {{"lastTime.damaged", Ticks(DateTime(2226, 12, 19, 9, 0, 0))}, {"lastTime", Ticks(k19)}}},
};

INSTANTIATE_TEST_SUITE_P(DamagedClockRecords, ClockTable, ::testing::ValuesIn(kDamagedClockRows),
                         RowName<Row>);

}  // namespace
