/*
 * Buys diamond packs, cards and packages through the panels' own methods, then checks the balance,
 * the stored keys, the controller's flags and the countdowns. Two fixtures differ in how a
 * purchase ends: Store has its result at the press, while StoreAndService takes the recorded
 * request and answers it by hand. The balance and the preferences carry over from one press to the
 * next within a test, so expected sums depend on the order of the presses. Time is moved with
 * SetNow, and countdown texts are read after a frame has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "StoreWorld.h"
#include "engine/scene/Transform.h"
#include "game/economy/store/MoneyPanel.h"
#include "game/economy/store/OfferPanels.h"
#include "game/economy/store/StoreGrants.h"

namespace game::testing {
namespace {

using engine::DateTime;

// Where no payment service exists a purchase is granted inside the press.
class Store : public StoreWorld {
  protected:
    // The record is started and run for one frame before the test body. Tests that need other
    // stored keys or the paid offers off call StartRecord again.
    Store() {
        StartRecord();
        Frames(1);
    }
    MoneyPanel& Shop() { return Open<MoneyPanel>(PanelType::MoneyPanel); }
};

TEST_F(Store, EveryProductGrantsItsDiamondsKeysAndFlagInThePressAndSavesThem) {
    // The moment of purchase is stored in full, but the day of the diamonds only as its date, so
    // the two kinds of key need different expected texts.
    const std::string now = kNow.ToString(), today = kNow.Date().ToString();
    struct Case {
        const char* what;
        std::function<void(MoneyPanel&)> press;
        int diamonds;
        std::vector<std::pair<const char*, std::string>> texts;
        std::vector<std::pair<const char*, int>> ints;
        // Null where the case has no controller flag to check, as for the diamond packs, the
        // summer package and the first purchase.
        std::function<bool(const HuaWeiVipController&)> flag;
        // Whether the grant writes "RuxAds.freeAd" as "False"; the diamond packs, the starter and
        // the value package leave that key alone.
        bool paying;
    };
    const std::vector<Case> cases = {
        {"pack 0", [](MoneyPanel& s) { s.Pay(0); }, 30, {}, {}, nullptr, false},
        {"pack 5", [](MoneyPanel& s) { s.Pay(5); }, 5700, {}, {}, nullptr, false},
        {"day card",
         [](MoneyPanel& s) { s.OnVipBtnClick(0); },
         30,
         {{"BuyDayCardTime", now}, {"DayCardUserGetDiamondsRewardTimes", today}},
         {},
         [](const HuaWeiVipController& v) { return v.IsDayCardUser; },
         true},
        {"week card",
         [](MoneyPanel& s) { s.OnVipBtnClick(1); },
         35,
         {{"BuyWeekCardTime", now}, {"WeekCardUserGetDiamondsRewardTimes", today}},
         {},
         [](const HuaWeiVipController& v) { return v.IsWeekCardUser; },
         true},
        {"month card",
         [](MoneyPanel& s) { s.OnVipBtnClick(2); },
         40,
         {{"BuyMonthCardTime", now}, {"MonthCardUserGetDiamondsRewardTimes", today}},
         {},
         [](const HuaWeiVipController& v) { return v.IsMonthCardUser; },
         true},
        {"starter",
         [](MoneyPanel& s) { s.OnNewPackage(); },
         30,
         {{"BuyNewPackageTime", now}, {"NewPackageGetDiamonds", today}},
         {{"NewPackageIsBuy", 1}},
         [](const HuaWeiVipController& v) { return v.NewPackage; },
         false},
        {"value",
         [](MoneyPanel& s) { s.OnSuperPackage(); },
         50,
         {{"SuperPackageGetDiamonds", today}},
         {{"IsHaveSuperPackage", 1}},
         [](const HuaWeiVipController& v) { return v.SuperPackage; },
         false},
        {"revive",
         [](MoneyPanel& s) { s.FuHuoPackage(); },
         30,
         {{"FuHuoPackageBuyTime", now}},
         {{"FuHuoPackage", 10}},
         [](const HuaWeiVipController& v) { return v.FuHuoPackage; },
         true},
        {"summer",
         [](MoneyPanel& s) { s.OnVacationPackage(); },
         6000,
         {},
         {{"IsHaveOnVacationPackage", 1}},
         nullptr,
         true},
        {"first purchase",
         [](MoneyPanel& s) { s.OnFirstBuyPay(); },
         50,
         {{"FirstBuyPackageBuyTime", now}, {"FirstBuyPackageGetDiamonds", today}},
         {{"HaveBuyFirstBuyPackage", 1}},
         nullptr,
         true},
    };
    MoneyPanel& shop = Shop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left "False" here, which would make a case that should not
        // write the key fail.
        engine::PlayerPrefs::DeleteKey("RuxAds.freeAd");
        const int before = Diamonds();
        c.press(shop);
        // Compared as a difference because all cases share one balance: pack 0 leaves 30, so pack
        // 5 ends at 5730 and still counts as 5700.
        EXPECT_EQ(Diamonds() - before, c.diamonds);
        EXPECT_EQ(StoredDiamonds(), Diamonds());  // saved with the keys, no autosave needed
        for (const auto& [key, value] : c.texts)
            EXPECT_EQ(Text(key), value) << key;
        for (const auto& [key, value] : c.ints)
            EXPECT_EQ(Int(key), value) << key;
        if (c.flag) {
            EXPECT_TRUE(c.flag(*HuaWeiVipController::ins()));
        }
        EXPECT_EQ(Text("RuxAds.freeAd"), c.paying ? "False" : "");
    }
}

TEST_F(Store, OnlyCardsToastAndActiveItemsCannotBeBoughtAgainFromTheStore) {
    MoneyPanel& shop = Shop();
    shop.Pay(1);
    shop.OnNewPackage();
    EXPECT_TRUE(Toasts().empty());
    shop.OnVipBtnClick(1);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "今日会员奖励35钻石已到账");
    // Entries 0 to 2 belong to the day, week and month cards and 3 to the starter. The week card
    // and the starter were bought and lose their offer; the day card keeps its own.
    EXPECT_FALSE(shop.unGetGo[1]->activeSelf());
    EXPECT_FALSE(shop.unGetGo[3]->activeSelf());
    EXPECT_TRUE(shop.unGetGo[0]->activeSelf());
    // The revive pack sells again and restarts its days from the second purchase.
    shop.FuHuoPackage();
    SetNow(kNow.AddHours(5));
    shop.FuHuoPackage();
    // The count adds up, 10 + 10, while the stored instant is replaced by the later one.
    EXPECT_EQ(Int("FuHuoPackage"), 20);
    EXPECT_EQ(Text("FuHuoPackageBuyTime"), kNow.AddHours(5).ToString());
}

TEST_F(Store, CountdownsRunFromEachItemsOwnInstantAndStopAtZero) {
    MoneyPanel& shop = Shop();
    // The week card is bought 3 ms after kNow and the month card an hour after it, so a countdown
    // measured from a shared instant would show.
    SetNow(kNow.AddMilliseconds(3));
    shop.OnVipBtnClick(1);
    Frames(1);
    EXPECT_EQ(shop.levelTime[1]->text(), "6天23:59:59");
    EXPECT_TRUE(shop.levelTime[1]->gameObject().activeSelf());
    EXPECT_FALSE(shop.levelTime[2]->gameObject().activeSelf());
    SetNow(kNow.AddHours(1));
    shop.OnVipBtnClick(2);
    shop.FuHuoPackage();
    // The month card is 5 ms old, which already takes 30 days down to 29天23:59:59. The week card
    // is 1 h less 3 ms older than that, so it has 6 days 23 h less 2 ms left and shows 6天22:59:59.
    SetNow(kNow.AddHours(1).AddMilliseconds(5));
    Frames(1);
    EXPECT_EQ(shop.levelTime[2]->text(), "29天23:59:59");
    EXPECT_EQ(shop.levelTime[1]->text(), "6天22:59:59");
    EXPECT_TRUE(shop.fuhuo_timer->gameObject().activeSelf());
    // Past its end the week card's countdown holds at zero for the rest of the run (half a
    // second short of the 8 days, so that the frame after sees the month card's 22 days 1 h).
    SetNow(kNow.AddDays(8).AddMilliseconds(-500));
    Frames(1);
    EXPECT_EQ(shop.levelTime[1]->text(), "00:00");
    EXPECT_EQ(shop.levelTime[2]->text(), "22天01:00:00");

    struct Left {
        double agoSeconds;
        int days;
        int64_t left;
    };
    // Part seconds are dropped: 86400 - 0.001 gives 86399, and 604800 - 59.5 gives 604740. At the
    // end and past it the result is 0, never negative. An instant an hour ahead of the clock is
    // not capped at the day: 86400 + 3600 = 90000.
    for (Left c : {Left{0.001, 1, 86399}, Left{86400, 1, 0}, Left{90000, 1, 0},
                   Left{-3600, 1, 90000}, Left{59.5, 7, 604740}}) {
        EXPECT_EQ(MoneyPanel::SecondsLeft(kNow.AddSeconds(-c.agoSeconds), c.days, kNow), c.left)
            << c.agoSeconds;
    }
}

TEST_F(Store, ActiveItemsShowTheirCountdownFromTheStoredInstantsAtTheStoresFirstFrame) {
    engine::PlayerPrefs::SetString("BuyMonthCardTime", kNow.AddDays(-10).ToString());
    engine::PlayerPrefs::SetString("BuyNewPackageTime", kNow.AddHours(-1).ToString());
    // The fixture started its record before these two keys existed, so it is started again to read
    // them. They leave 30 - 10 = 20 days and 7 days - 1 h = 6 days 23 h.
    StartRecord();
    Frames(1);
    MoneyPanel& shop = Shop();
    Frames(2);
    // Whole days and hours from the instants, less the few frames of the game's time that the
    // store's first frame may come after.
    for (auto [shown, whole, less] :
         {std::tuple{shop.levelTime[2]->text(), "20天00:00:00", "19天23:59:59"},
          {shop.levelTime[3]->text(), "6天23:00:00", "6天22:59:59"}})
        EXPECT_TRUE(shown == whole || shown == less) << shown;
    EXPECT_FALSE(shop.unGetGo[2]->activeSelf());
    EXPECT_FALSE(shop.levelTime[0]->gameObject().activeSelf());
    EXPECT_FALSE(shop.fuhuo_timer->gameObject().activeSelf());
}

TEST_F(Store, PaidOffersOffHideTheCardsButDiamondPacksStillSell) {
    StartRecord(false);
    MoneyPanel& shop = Shop();
    EXPECT_FALSE(shop.property->activeSelf());
    shop.Pay(0);
    EXPECT_EQ(Diamonds(), 30);
}

TEST_F(Store, OfferPanelsGrantAgainAndTheirPackagesClose) {
    auto& starter = Open<NewPackagePanel>(PanelType::NewPackagePanel);
    Frames(20);
    starter.OnBuy();
    EXPECT_EQ(Diamonds(), 30);
    Frames(20);
    EXPECT_FALSE(starter.gameObject().activeSelf());
    // Bought again while active: 30 more and its 7 days from the new instant.
    SetNow(kNow.AddDays(2));
    starter.OnEnter();
    starter.OnBuy();
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_EQ(Text("BuyNewPackageTime"), kNow.AddDays(2).ToString());

    auto& summer = Open<OnVocationPackage>(PanelType::OnVocationPackage);
    summer.OnBuy();
    summer.OnEnter();
    summer.OnBuy();
    // 60 from the two starters plus 2 × 6000. The flag below stays 1 after the second purchase,
    // unlike the revive pack's count.
    EXPECT_EQ(Diamonds(), 12060);
    EXPECT_EQ(Int("IsHaveOnVacationPackage"), 1);

    // The double income keeps its offer open, plays no flight and doubles the multiplier.
    const float before = cars->coinSpeed;
    auto& doubleIncome = Open<OutPutPanel>(PanelType::OutPutPanel);
    Frames(20);
    doubleIncome.OnBuy();
    Frames(20);
    // The same twenty frames after which the starter was found closed leave this panel open.
    EXPECT_TRUE(doubleIncome.gameObject().activeSelf());
    EXPECT_EQ(Int("DoubleAdditionForever"), 1);
    EXPECT_FLOAT_EQ(cars->coinSpeed, before * 2);
    EXPECT_EQ(Diamonds(), 12060);

    auto& packs = Open<PayPanel>(PanelType::PayPanel);
    packs.OnPay(2);
    EXPECT_EQ(Diamonds(), 12480);
    EXPECT_TRUE(packs.gameObject().activeSelf());
}

// The parts are summed first and doubled last: 1 + 0.1 for the 10 % card + 2 + 5 for the boosts =
// 8.1, then × 2. With level 0 the listed card adds nothing, so 1 × 2 = 2. Without the double
// income, the card and the first boost give 3.1.
TEST(DoubleIncome, DoublesTheWholeMultiplier) {
    const std::vector<purchase::BoostCard> cards = {{1, 1, 10, true}};
    EXPECT_FLOAT_EQ(purchase::SpeedFor(0, cards, false, false, true), 2.0f);
    EXPECT_FLOAT_EQ(purchase::SpeedFor(1, cards, true, true, true), 2 * 8.1f);
    EXPECT_FLOAT_EQ(purchase::SpeedFor(1, cards, true, false, false), 3.1f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// With the payment service, a press only sends the request; its answer grants or refuses.
class StoreAndService : public StoreWithSdk {
  protected:
    StoreAndService() {
        StartRecord();
        Frames(1);
    }
    // Looks for the part anywhere inside an argument, so a text within a longer one matches too;
    // null arguments are skipped.
    bool Sent(const char* className, const char* method, const std::string& part) const {
        for (const auto& call : sdk.CallsTo(className, method)) {
            for (const auto& arg : call.args)
                if (arg && arg->find(part) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(StoreAndService, GrantsOnlyWhenPaidAndReportsARefusal) {
    MoneyPanel& shop = Open<MoneyPanel>(PanelType::MoneyPanel);
    shop.Pay(1);
    shop.OnVipBtnClick(2);
    shop.OnSuperPackage();
    auto calls = Purchases();
    // Stops the test here if a request is missing, since the calls are indexed below in press
    // order: pack, month card, value package.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NE(calls[0].json().find(R"("name":"钻石180","description":"钻石180","price":30.0)"),
              std::string::npos)
        << calls[0].json();
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(shop.unGetGo[2]->activeSelf());

    // The first and third requests are refused before the second is answered, so a grant tied to
    // the order of answers instead of to its own request would show up below.
    Answer(calls[0], "NoReward");
    Answer(calls[2], "NoReward");
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(Sent("rux.tools.hostkit.AppHelper", "ShowToast", "支付失败"));
    EXPECT_TRUE(Sent("rux.GSA.ExApi", "Event", "购买失败"));
    EXPECT_FALSE(HuaWeiVipController::ins()->SuperPackage);

    // Only the month card is paid: its 40 diamonds are the whole balance, and its offer disappears
    // only now.
    Answer(calls[1], "Reward");
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_FALSE(shop.unGetGo[2]->activeSelf());
    EXPECT_EQ(Text("BuyMonthCardTime"), kNow.ToString());
}

}  // namespace
}  // namespace game::testing
