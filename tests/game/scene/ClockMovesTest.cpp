#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/Table.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/racing/hub/GameController.h"
#include "tests/game/scene/ClockWorld.h"

// Moving the device clock between runs, as players of an idle game do: nothing is paid twice,
// nothing daily stays locked.
namespace {

using engine::DateTime;
using engine::TimeSpan;
using game_test::ClockWorld;

const DateTime kDay19{2026, 12, 19, 9, 0, 0};
const DateTime kDay18{2026, 12, 18, 9, 0, 0};
const DateTime kDay20{2026, 12, 20, 9, 0, 0};
const DateTime kYearBack{2025, 12, 19, 9, 0, 0};
const DateTime kYearAhead{2027, 12, 19, 9, 0, 0};

using ClockMoves = ClockWorld;

TEST_F(ClockMoves, CardsAndPacksPayEachDayOnceWhereverTheClockGoes) {
    // A month card bought on the 10th and the value pack, both paid on the 18th.
    Store({{"BuyMonthCardTime", DateTime(2026, 12, 10, 9, 0, 0).ToString()},
           {"MonthCardUserGetDiamondsRewardTimes", DateTime(2026, 12, 18).ToString()},
           {"SuperPackageGetDiamonds", DateTime(2026, 12, 18).ToString()}});
    StoreInt("IsHaveSuperPackage", 1);
    StartAt(kDay19);
    EXPECT_EQ(Diamonds(), 190);
    // Restarts alternating a day back and the right day.
    std::vector<int> diamonds;
    for (DateTime at : {kDay18, kDay19, kDay18, kDay19}) {
        Restart(at);
        diamonds.push_back(Diamonds());
        EXPECT_TRUE(game::HuaWeiVipController::ins()->IsMonthCardUser);
    }
    EXPECT_EQ(diamonds, (std::vector<int>{190, 190, 190, 190}));
    // A year back: the pack pays nothing, and the card stays active on the game's time.
    Restart(kYearBack);
    EXPECT_EQ(Diamonds(), 190);
    EXPECT_TRUE(game::HuaWeiVipController::ins()->IsMonthCardUser);
    // The next day pays its 40 and 50.
    Restart(kDay20);
    EXPECT_EQ(Diamonds(), 280);
}

TEST_F(ClockMoves, ACardIsNotActiveBeforeItsPurchaseAndIsActiveAgainOnceTheClockPassesIt) {
    // A profile whose last run left no time: the clock stands two days before the purchase.
    Store({{"BuyWeekCardTime", kDay19.ToString()},
           {"WeekCardUserGetDiamondsRewardTimes", DateTime(2026, 12, 19).ToString()}});
    StartAt(DateTime(2026, 12, 17, 9, 0, 0));
    EXPECT_FALSE(game::HuaWeiVipController::ins()->IsWeekCardUser);
    EXPECT_EQ(Diamonds(), 100);
    // Past the purchase the card is there, and the day after its paid day pays.
    Restart(kDay20);
    EXPECT_TRUE(game::HuaWeiVipController::ins()->IsWeekCardUser);
    EXPECT_EQ(Diamonds(), 135);
}

TEST_F(ClockMoves, OfflineIncomePaysNoSpanTwiceAndAtMostTheTablesLastBracket) {
    StartAt(kDay19);
    Close();
    // A year back: nothing to pay.
    StartAt(kYearBack);
    EXPECT_FALSE(OfflineOffer());
    Close();
    // A minute later, with the clock right again: the year is not paid.
    StartAt(kDay19 + TimeSpan::FromMinutes(1));
    EXPECT_FALSE(OfflineOffer()) << *OfflineOffer() << " coins offered";
    Close();

    // Ten years ahead pays the longest absence the table knows.
    StartAt(DateTime(2036, 12, 19, 9, 0, 0));
    ASSERT_TRUE(OfflineOffer());
    const auto& last = *game::Table<game::offlinerewardData>::values.back();
    const double longest = 60.0 * last.max_time * GridOutput() * last.revenue_multiple;
    EXPECT_NEAR(*OfflineOffer(), longest, longest * 1e-9);
}

TEST_F(ClockMoves, ABoostKeepsItsTimeLeftWhenTheClockGoesBack) {
    StartAt(kDay19);
    game::GameController::Instance()->AddupSpeedTime();
    Close();
    StartAt(kYearBack);
    EXPECT_TRUE(game::GameController::Instance()->up2RateSpeed());
    // The 150 s of the grant (less the starts' 2.4 s) run out after 150 s, not a day.
    Play(145);
    EXPECT_TRUE(game::GameController::Instance()->up2RateSpeed());
    Play(5);
    EXPECT_FALSE(game::GameController::Instance()->up2RateSpeed());
}

TEST_F(ClockMoves, TheRatingPromptComesAtMostOnceADayWhenTheClockGoesBack) {
    const DateTime today{2026, 6, 15, 9, 0, 0};
    StoreInt("TodayIsComment", 1);
    // Decided on a later day than the clock shows: each counts as today.
    for (const char* decided : {"2026,6,16", "2026,7,1", "2026,7,20", "2026,12,14", "2027,1,1",
                                "2027,5,20", "2027,6,15", "2027,7,16"}) {
        Store({{"CommentTime", decided}});
        StartAt(today);
        EXPECT_FALSE(game::RatingPrompt::Instance()->IsCanComment()) << decided;
        Close();
    }
    Store({{"CommentTime", "2026,6,14"}});
    StartAt(today);
    EXPECT_TRUE(game::RatingPrompt::Instance()->IsCanComment());
}

TEST_F(ClockMoves, AYearAheadLocksNoDailyFeatureOnceTheClockIsRightAgain) {
    // A run a year ahead signs in, spends the tickets and the free draws and claims a task.
    StartAt(kYearAhead);
    Calendar().QianDaoSingleBtnClick();
    Profile().challengTimes = 0;
    Profile().freeLotteryCount = 0;
    EXPECT_EQ(FreeDraws(), 0);  // the refill is 8 hours ahead
    engine::PlayerPrefs::SetString("missionData1", "5-1-1");
    engine::PlayerPrefs::SetString("missionDataSingle", "2027,12,19");
    Close();

    // The clock right again: the run's day is over by the next day.
    StartAt(kDay19);
    Close();
    StartAt(kDay20);
    EXPECT_TRUE(Calendar().IsCanQianDao());
    EXPECT_EQ(Profile().challengTimes, 3);
    EXPECT_EQ(FreeDraws(), 3);
    EXPECT_EQ(Stored("missionData1"), "0-0-0");
}

}  // namespace
