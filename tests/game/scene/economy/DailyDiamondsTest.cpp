#include <gtest/gtest.h>

#include "StoreWorld.h"
#include "game/economy/store/MoneyPanel.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

class DailyDiamonds : public StoreWorld {
  protected:
    // A start at `at`: the record is read, its first frame pays.
    void StartAt(DateTime at, bool open = true) {
        SetNow(at);
        StartRecord(open);
        Frames(1);
    }
    std::vector<std::string> DiamondToasts() {
        std::vector<std::string> out;
        for (const std::string& t : Toasts())
            if (t.starts_with("今日会员奖励")) out.push_back(t);
        return out;
    }
};

TEST_F(DailyDiamonds, ActiveItemsPayOnceADayWithOneToastAndAreStoredWithTheirPaidDays) {
    PlayerPrefs::SetString("BuyMonthCardTime", kNow.AddDays(-3).ToString());
    PlayerPrefs::SetString("MonthCardUserGetDiamondsRewardTimes",
                           kNow.AddDays(-1).Date().ToString());
    PlayerPrefs::SetInt("IsHaveSuperPackage", 1);
    // An ended week card pays nothing.
    PlayerPrefs::SetString("BuyWeekCardTime", kNow.AddDays(-8).ToString());
    StartAt(kNow);
    EXPECT_EQ(Diamonds(), 90);
    EXPECT_EQ(StoredDiamonds(), 90);
    EXPECT_EQ(DiamondToasts(), std::vector<std::string>{"今日会员奖励90钻石已到账"});
    EXPECT_EQ(PlayerPrefs::GetString("SuperPackageGetDiamonds"), kNow.Date().ToString());

    // A second start the same day: nothing, no toast.
    StartAt(kNow.AddHours(1));
    EXPECT_EQ(Diamonds(), 90);
    EXPECT_EQ(HuaWeiVipController::ins()->FreeDiamonds(), 0);

    // The device date set back a day pays nothing: the game's time stands at its last save.
    StartAt(kNow.AddDays(-1));
    EXPECT_EQ(Diamonds(), 90);
    EXPECT_EQ(PlayerPrefs::GetString("SuperPackageGetDiamonds"), kNow.Date().ToString());
}

TEST_F(DailyDiamonds, AnItemBoughtTodayPaysNextOnTheFollowingDayWhileActive) {
    SetNow(DateTime(2026, 12, 18, 23, 59, 0));
    StartRecord();
    Frames(1);
    Open<MoneyPanel>(PanelType::MoneyPanel).OnVipBtnClick(0);
    EXPECT_EQ(Diamonds(), 30);
    StartAt(DateTime(2026, 12, 18, 23, 59, 30));
    EXPECT_EQ(Diamonds(), 30);
    // After midnight and within its 24 hours the day card pays the new day.
    StartAt(DateTime(2026, 12, 19, 0, 5, 0));
    EXPECT_EQ(Diamonds(), 60);
    // 24 hours after the purchase it has ended.
    StartAt(DateTime(2026, 12, 19, 23, 59, 0));
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_FALSE(HuaWeiVipController::ins()->IsDayCardUser);
}

// A paid day that is not a date counts as paid today: its text is kept aside and the next day
// pays as usual.
TEST_F(DailyDiamonds, ADamagedPaidDayCountsAsPaidTodayAndIsKeptAside) {
    struct Case {
        const char* paidKey;
        const char* ownedKey;
        int amount;
    };
    for (const Case& c : {Case{"MonthCardUserGetDiamondsRewardTimes", "BuyMonthCardTime", 40},
                          Case{"SuperPackageGetDiamonds", "IsHaveSuperPackage", 50}}) {
        SCOPED_TRACE(c.paidKey);
        profile->diamondsNum = engine::Decimal(100);
        if (std::string_view(c.ownedKey) == "IsHaveSuperPackage") {
            PlayerPrefs::SetInt(c.ownedKey, 1);
        } else {
            PlayerPrefs::SetString(c.ownedKey, kNow.AddDays(-3).ToString());
        }
        PlayerPrefs::SetString(c.paidKey, "x");
        const size_t toasts = DiamondToasts().size();
        for (int start = 0; start < 3; ++start) {
            StartAt(kNow.AddMinutes(start));
            EXPECT_EQ(Diamonds(), 100) << "start " << start + 1;
        }
        EXPECT_EQ(DiamondToasts().size(), toasts);
        EXPECT_EQ(Text(std::string(c.paidKey) + ".damaged"), "x");
        EXPECT_EQ(Text(c.paidKey), kNow.Date().ToString());
        StartAt(kNow.AddDays(1));
        EXPECT_EQ(Diamonds(), 100 + c.amount);
        PlayerPrefs::DeleteKey(c.ownedKey);
    }
}

TEST_F(DailyDiamonds, NothingWhileThePaidOffersAreOff) {
    PlayerPrefs::SetInt("IsHaveSuperPackage", 1);
    StartAt(kNow, false);
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(DiamondToasts().empty());
}

TEST_F(DailyDiamonds, FreeRewardNeedsACardOrStarterPackAndADayOtherThanTheStoredOne) {
    StartAt(kNow);
    EXPECT_FALSE(HuaWeiVipController::ins()->FreeReward());
    PlayerPrefs::SetString("BuyDayCardTime", kNow.AddHours(-2).ToString());
    StartAt(kNow);
    EXPECT_TRUE(HuaWeiVipController::ins()->FreeReward());
    PlayerPrefs::SetString("FreeChouJiang", kNow.Date().ToString());
    EXPECT_FALSE(HuaWeiVipController::ins()->FreeReward());
}

}  // namespace
}  // namespace game::testing
