#include <gtest/gtest.h>

#include <limits>

#include "StoreWorld.h"
#include "game/economy/store/MoneyPanel.h"
#include "tests/support/StoredValue.h"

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

// A paid day that is no date (another text, or a number of any kind) counts as paid today, for
// each of the six items that pay a day: no start today pays it, its value is kept aside, and the
// next day pays as usual.
TEST_F(DailyDiamonds, ADamagedPaidDayCountsAsPaidTodayAndIsKeptAside) {
    struct Item {
        const char* paidKey;
        const char* ownedKey;  // a buy instant, or the flag of the value pack
        int amount;
    };
    const Item items[] = {
        {"DayCardUserGetDiamondsRewardTimes", "BuyDayCardTime", 30},
        {"WeekCardUserGetDiamondsRewardTimes", "BuyWeekCardTime", 35},
        {"MonthCardUserGetDiamondsRewardTimes", "BuyMonthCardTime", 40},
        {"NewPackageGetDiamonds", "BuyNewPackageTime", 30},
        {"SuperPackageGetDiamonds", "IsHaveSuperPackage", 50},
        {"FirstBuyPackageGetDiamonds", "FirstBuyPackageBuyTime", 50},
    };
    const zorvan_test::StoredValue damaged[] = {
        "x", "", 5, 0, -1, 2.5f, std::numeric_limits<float>::quiet_NaN()};
    const DateTime tomorrow = kNow.Date().AddDays(1).AddMinutes(30);
    for (const Item& item : items) {
        for (const zorvan_test::StoredValue& stored : damaged) {
            SCOPED_TRACE(std::string(item.paidKey) + " = " + zorvan_test::Describe(stored));
            profile->diamondsNum = engine::Decimal(100);
            if (std::string_view(item.ownedKey) == "IsHaveSuperPackage") {
                PlayerPrefs::SetInt(item.ownedKey, 1);
            } else {
                PlayerPrefs::SetString(item.ownedKey, kNow.AddHours(-1).ToString());
            }
            zorvan_test::Put(PlayerPrefs::Store(), item.paidKey, stored);
            const std::string before = PlayerPrefs::Store().ValueText(item.paidKey);
            const size_t toasts = DiamondToasts().size();
            for (int start = 0; start < 2; ++start) {
                StartAt(kNow.AddMinutes(start));
                EXPECT_EQ(Diamonds(), 100) << "start " << start + 1;
            }
            EXPECT_EQ(DiamondToasts().size(), toasts);
            EXPECT_EQ(Text(std::string(item.paidKey) + ".damaged"), before);
            EXPECT_EQ(Text(item.paidKey), kNow.Date().ToString());
            StartAt(tomorrow);
            EXPECT_EQ(Diamonds(), 100 + item.amount);
            for (const std::string suffix : {"", ".before", ".damaged"})
                PlayerPrefs::DeleteKey(item.paidKey + suffix);
            PlayerPrefs::DeleteKey(item.ownedKey);
        }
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
