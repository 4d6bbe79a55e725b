#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "StoreWorld.h"
#include "engine/base/Log.h"
#include "game/economy/store/MoneyPanel.h"
#include "game/economy/store/PurchaseRestore.h"
#include "game/platform/sdk/JsonText.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

// Unfinished orders answered by the fake payment service.
class Restore : public StoreWithSdk {
  protected:
    Restore() {
        StartRecord();
        Frames(1);
    }
    // Sends the query and answers it with orders of (product, order id or ""), then ends the
    // frame, at whose end the granted orders are consumed.
    void Answer(const std::vector<std::pair<std::string, std::string>>& orders) {
        AnswerWithinAFrame(orders);
        Frames(1);
    }
    void AnswerWithinAFrame(const std::vector<std::pair<std::string, std::string>>& orders) {
        restore::QueryUnfinished();
        auto queries = sdk.CallsTo("rux.IAP.ExApi", "QueryAll");
        ASSERT_FALSE(queries.empty());
        platform::Json list = platform::Json::array();
        for (const auto& [product, id] : orders) {
            platform::Json order = {{"product", {{"name", product}, {"price", 1}}},
                                    {"order", {{"id", nullptr}, {"date", "0"}}}};
            if (!id.empty()) order["order"]["id"] = id;
            list.push_back(order);
        }
        StoreWithSdk::Answer(queries.back(), "Complete", platform::WriteJson(list));
    }
    std::vector<std::string> ConsumedProducts() const {
        std::vector<std::string> out;
        for (const auto& call : Consumed())
            out.push_back(platform::ParseJson(call.json())["product"]["name"].get<std::string>());
        return out;
    }
    engine::LogCapture log;
};

TEST_F(Restore, EachProductIsGrantedByItsTextThenConsumed) {
    struct Case {
        const char* product;
        int diamonds;
        const char* key;  // a key the grant writes, or null
    };
    const Case cases[] = {
        {"钻石30", 30, nullptr},
        {"钻石5700", 5700, nullptr},
        {"日卡", 30, "BuyDayCardTime"},
        {"周卡", 35, "WeekCardUserGetDiamondsRewardTimes"},
        {"月卡", 40, "BuyMonthCardTime"},
        {"新手礼包", 30, "NewPackageGetDiamonds"},
        {"超值大礼包", 50, "IsHaveSuperPackage"},
        {"五倍领取", 20, nullptr},
        {"收益永久双倍", 0, "DoubleAdditionForever"},
        {"复活大礼包", 30, "FuHuoPackageBuyTime"},
        {"暑期特惠大礼包", 6000, "IsHaveOnVacationPackage"},
        {"首充礼包", 50, "HaveBuyFirstBuyPackage"},
        {"试用新车十次", 0, "RuxAds.freeAd"},
        {"双倍签到奖励", 30, nullptr},
        {"解锁距离赛", 0, "UnLockedDistanceRace"},
    };
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        sdk.ClearCalls();
        const int before = Diamonds();
        Answer({{c.product, "o" + std::to_string(++order)}});
        EXPECT_EQ(Diamonds() - before, c.diamonds);
        EXPECT_EQ(StoredDiamonds(), Diamonds());
        if (c.key) {
            EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        }
        EXPECT_EQ(ConsumedProducts(), std::vector<std::string>{c.product});
        EXPECT_TRUE(log.Contains(std::string(c.product) + "---购买物品名称"));
    }
    // Restored cards show no toast, and the revive pack's flag waits for the next start.
    EXPECT_TRUE(Toasts().empty());
    EXPECT_FALSE(HuaWeiVipController::ins()->FuHuoPackage);
    EXPECT_TRUE(HuaWeiVipController::ins()->IsMonthCardUser);
    EXPECT_EQ(PlayerPrefs::GetInt("FuHuoPackage"), 10);
}

TEST_F(Restore, AnOrderOfferedAgainIsConsumedWithoutASecondGrant) {
    Answer({{"钻石30", "A1"}, {"钻石30", "A2"}});
    EXPECT_EQ(Diamonds(), 60);  // two orders, two grants
    EXPECT_EQ(Consumed().size(), 2u);
    // The consume of A2 was lost: the service offers it again, also after a restart.
    sdk.ClearCalls();
    Answer({{"钻石30", "A2"}, {"月卡", "A3"}});
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(ConsumedProducts(), (std::vector<std::string>{"钻石30", "月卡"}));
    EXPECT_EQ(restore::RememberedOrders(), (std::vector<std::string>{"A1", "A2", "A3"}));
    // Orders without an id cannot be told apart: each is granted.
    Answer({{"钻石30", ""}, {"钻石30", ""}});
    EXPECT_EQ(Diamonds(), 160);
}

TEST_F(Restore, UnknownProductsAndUnlocksWithoutACellStayWithTheService) {
    for (int i = 2; i < 4; ++i)
        Put(i, 1);
    Answer({{"未知商品", "B1"}, {"解锁新车", "B2"}});
    EXPECT_TRUE(Consumed().empty());
    EXPECT_EQ(Levels(), (std::vector<int>{5, 4, 1, 1}));
    // With one free cell the car of the highest level + 1 arrives; the highest level stays.
    Cell(3).DestroyCarItemUI();
    Answer({{"解锁新车", "B2"}});
    EXPECT_EQ(Levels(), (std::vector<int>{5, 4, 1, 6}));
    EXPECT_EQ(profile->maxCarLevel, 5);
    EXPECT_EQ(ConsumedProducts(), std::vector<std::string>{"解锁新车"});
}

TEST_F(Restore, AllPrizesOnAnEmptyGridStillGrantCarsBoostsAndDiamonds) {
    for (int i = 0; i < 4; ++i)
        Cell(i).DestroyCarItemUI();
    const double coins = Coins();
    Answer({{"6元获取所有奖励", "C1"}, {"强化补给", "C2"}});
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Diamonds(), 20);
    EXPECT_EQ(hub->freeCarCount, 10);
    EXPECT_TRUE(hub->up2RateSpeed());
    EXPECT_TRUE(hub->up5RateSpeed());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"幸运抽奖获取所有奖励", "补发强化补给"}));
}

// The service forgets the order only after the end of the frame has committed the grant and the
// remembered id; nothing is committed in the middle of the frame.
TEST_F(Restore, AGrantedOrderIsStoredBeforeItIsConsumed) {
    bool storedFirst = false;
    sdk.On("rux.IAP.ExApi", "Consume", [&](const engine::FakeJavaSdk::Call&) {
        storedFirst = !PlayerPrefs::Store().HasPending() && StoredDiamonds() == 420 &&
                      restore::RememberedOrders() == std::vector<std::string>{"D1"};
        return std::nullopt;
    });
    AnswerWithinAFrame({{"钻石420", "D1"}});
    EXPECT_TRUE(Consumed().empty());
    EXPECT_TRUE(PlayerPrefs::Store().HasPending());
    Frames(1);
    EXPECT_EQ(Consumed().size(), 1u);
    EXPECT_TRUE(storedFirst);
}

TEST_F(Restore, ADamagedRecordOfOrdersReadsAsEmpty) {
    PlayerPrefs::SetString(restore::kRestoredOrdersKey, "{broken");
    EXPECT_TRUE(restore::RememberedOrders().empty());
    EXPECT_TRUE(log.Contains("RestoredOrders"));
    Answer({{"钻石30", "E1"}});
    EXPECT_EQ(restore::RememberedOrders(), std::vector<std::string>{"E1"});
}

// The legacy card record of the channel "huawei" becomes the card of its length.
class LegacyCard : public StoreWithSdk {};

TEST_F(LegacyCard, TheOldBuyTimeBecomesTheCardOfItsLength) {
    sdk.Returns("rux.APP.ExApi", "Channel", "huawei");
    struct Case {
        int days;
        const char* key;
    };
    for (Case c :
         {Case{10, "BuyMonthCardTime"}, Case{3, "BuyWeekCardTime"}, Case{1, "BuyDayCardTime"}}) {
        SCOPED_TRACE(c.days);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Buy_Vip_Days", c.days);
        PlayerPrefs::SetString("BuyVipTime", kNow.AddDays(-0.5).ToString());
        HuaWeiVipController& vip = StartRecord(false);
        EXPECT_EQ(vip.vip_day, c.days);
        EXPECT_EQ(PlayerPrefs::GetString(c.key), kNow.AddDays(-0.5).ToString());
        EXPECT_EQ(PlayerPrefs::GetInt("Buy_Vip_Days", -1), 0);
        EXPECT_TRUE(vip.IsDayCardUser || vip.IsWeekCardUser || vip.IsMonthCardUser);
    }
    // Without "BuyVipTime" the copied empty text counts as never bought.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Buy_Vip_Days", 10);
    EXPECT_FALSE(StartRecord(false).IsMonthCardUser);
}

}  // namespace
}  // namespace game::testing
