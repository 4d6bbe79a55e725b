#include <gtest/gtest.h>

#include <map>

#include "GridWorld.h"
#include "engine/ui/Image.h"
#include "game/economy/popups/RewardPanelTemplates.h"
#include "game/economy/shop/ShopCarItem.h"
#include "game/economy/shop/ShopItemItem.h"
#include "game/economy/shop/ShopPanel.h"
#include "game/economy/shop/ShopTemplates.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/PaidCarUnlock.h"

namespace game::testing {
namespace {

using S = CanBuyState;

// The shop over a grid whose highest car is 6 (four cells, one empty), with the paid unlocks on.
class CarShop : public GridWorld {
  public:
    explicit CarShop(std::string cells = "6-5-4-0") : GridWorld(std::move(cells), 6) {
        engine::GameObject& record = scene.CreateObject("HuaWeiVipController");
        record.SetActive(false);
        record.AddComponent<HuaWeiVipController>().IsOpenVIP = true;
        record.SetActive(true);
        RegisterRewardPanelTemplates();
        RegisterShopTemplates();
        Frames(2);  // the cards are read one frame after the first
    }

    ShopPanel& Open() {
        auto* shop = UIManager::Instance().GetPanel<ShopPanel>(PanelType::ShopPanel);
        EXPECT_NE(shop, nullptr);
        shop->OnEnter();
        Frames(1);
        return *shop;
    }
    ShopCarItem& CarRow(ShopPanel& shop, int level) {
        return *shop.shopCarItems.at(static_cast<size_t>(level - 1));
    }
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(CarShop, FiftyCarRowsFollowTheBuyStates) {
    ShopPanel& shop = Open();
    ASSERT_EQ(shop.shopCarItems.size(), 50u);
    // Highest car 6: two coin levels, a locked gap, three diamond levels, the three paid
    // unlocks, then locked levels; the bonus car of level 6 (no ads here) sells for coins.
    std::map<int, S> expected = {{1, S::coin},   {2, S::coin},   {3, S::locked},
                                 {4, S::diamon}, {5, S::diamon}, {6, S::diamon},
                                 {7, S::pay},    {8, S::pay_4},  {9, S::pay_6}};
    const int bonus = Row(6).bonusCar_level;
    for (int level = 1; level <= 50; ++level) {
        ShopCarItem& row = CarRow(shop, level);
        EXPECT_EQ(row.carLevel, level);
        S want = expected.count(level) ? expected[level] : S::locked;
        if (level == bonus) want = S::coin;
        EXPECT_EQ(row.canBuyState, want) << "level " << level;
        EXPECT_EQ(Shown(row.canNotBuy), want == S::locked) << "level " << level;
        EXPECT_EQ(row.canBuy->gameObject().activeSelf(), want != S::locked && want != S::ad);
        EXPECT_EQ(Shown(row.payBuy), want >= S::pay) << "level " << level;
        const engine::Color tint = row.carImage->color();
        EXPECT_EQ(tint.r, want == S::locked ? 0.0f : 1.0f) << "level " << level;
    }
    EXPECT_EQ(CarRow(shop, 4).diamondPrice->text(), std::to_string(Row(4).buy_diamond));
    EXPECT_EQ(CarRow(shop, 8).payPriceTxt->text(), "¥4 解锁");
}

TEST_F(CarShop, APurchaseChecksCoinsDiamondsAndTheStateWhenPressed) {
    profile->coinNum = cars->getCarCoinPrice(1);
    profile->diamondsNum = engine::Decimal(Row(4).buy_diamond);
    ShopPanel& shop = Open();
    ShopCarItem& one = CarRow(shop, 1);
    ASSERT_TRUE(one.canBuy->interactable());
    // The coins and diamonds are spent elsewhere while the shop stays open.
    profile->coinNum -= 1;
    profile->diamondsNum = engine::Decimal(0);
    one.canBuy->Press();
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "金币不足");
    EXPECT_FALSE(one.canBuy->interactable());
    CarRow(shop, 4).canBuy->Press();
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "钻石不足");
    EXPECT_GE(Coins(), 0);
    EXPECT_EQ(profile->diamondsNum, engine::Decimal(0));
    EXPECT_EQ(Levels(), (std::vector<int>{6, 5, 4, -1}));

    // A new highest car moves every state: the old row sells nothing and shows the new one.
    profile->coinNum = 1e30;
    profile->maxCarLevel = 8;
    CarRow(shop, 4).canBuy->Press();
    EXPECT_EQ(CarRow(shop, 4).canBuyState, S::coin);
    EXPECT_EQ(Levels(), (std::vector<int>{6, 5, 4, -1}));
    // Every attempt saves.
    EXPECT_EQ(Stored(), "6-5-4-0");

    one.SyncItemState();
    one.canBuy->Press();
    EXPECT_EQ(Levels(), (std::vector<int>{6, 5, 4, 1}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CarBuyCount1", 0), 1);
    EXPECT_EQ(Stored(), "6-5-4-1");
}

TEST_F(CarShop, APaidUnlockPlacesItsCarThenRaisesTheHighestLevel) {
    ShopPanel& shop = Open();
    CarRow(shop, 8).canBuy->Press();  // pay_4: granted at once on the desktop
    EXPECT_EQ(Levels(), (std::vector<int>{6, 5, 4, 8}));
    EXPECT_EQ(profile->maxCarLevel, 8);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BuyCarItemId_4", 0), 8);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("maxCarLevel", 0), 8);
    EXPECT_EQ(CarRow(shop, 8).canBuyState, S::diamon);
    // The shop closes and the new car shows in its pop-up.
    EXPECT_TRUE(UIManager::Instance().GetPanel(PanelType::NewCarPanel)->gameObject().activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(shop.gameObject().activeSelf());
    shop.OnEnter();
    // A full grid refuses to start a purchase.
    CarRow(shop, 9).SyncItemState();
    ASSERT_EQ(CarRow(shop, 9).canBuyState, S::pay);
    CarRow(shop, 9).canBuy->Press();
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "没有多余空位,请稍后购买！");
    EXPECT_EQ(profile->maxCarLevel, 8);
}

TEST_F(CarShop, AnUnlockPaidWhileTheGridIsFullWaitsForACell) {
    Put(3, 1);
    EXPECT_FALSE(paid_unlock::Grant(7, 1));
    EXPECT_EQ(profile->maxCarLevel, 6);  // no car, no new highest level
    EXPECT_EQ(engine::PlayerPrefs::GetString(paid_unlock::kOwedKey), "7,1");
    paid_unlock::DeliverOwed();
    EXPECT_EQ(profile->maxCarLevel, 6);
    Cell(3).DestroyCarItemUI();
    paid_unlock::DeliverOwed();
    EXPECT_EQ(Levels(), (std::vector<int>{6, 5, 4, 7}));
    EXPECT_EQ(profile->maxCarLevel, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetString(paid_unlock::kOwedKey), "");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("maxCarLevel", 0), 7);
    // A damaged record keeps its clean entries owed; the whole text is kept aside, once.
    engine::PlayerPrefs::SetString(paid_unlock::kOwedKey, "9,3-x-60,1-8,2");
    const std::vector<paid_unlock::Owed> owed = paid_unlock::LoadOwed();
    ASSERT_EQ(owed.size(), 2u);
    EXPECT_EQ(owed[1].carLevel, 8);
    EXPECT_EQ(engine::PlayerPrefs::GetString(paid_unlock::kOwedKey), "9,3-8,2");
    EXPECT_EQ(engine::PlayerPrefs::GetString("PaidCarsOwed.damaged"), "9,3-x-60,1-8,2");
    EXPECT_EQ(paid_unlock::LoadOwed().size(), 2u);
    // A number says no car and its levels: nothing reads as owed, and it is kept aside.
    engine::PlayerPrefs::SetInt(paid_unlock::kOwedKey, 5);
    EXPECT_TRUE(paid_unlock::LoadOwed().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("PaidCarsOwed.damaged"), "5");
}

TEST_F(CarShop, CardsSortAndADiscountCardRepricesTheCars) {
    profile->coinNum = 1e9;
    ShopPanel& shop = Open();
    ASSERT_EQ(shop.shopItemItems.size(), 17u);
    auto order = [&] {
        std::vector<int> values;
        for (auto& row : shop.shopItemItems)
            values.push_back(row->GetSortValue());
        return values;
    };
    auto sorted = [](std::vector<int> v) { return std::is_sorted(v.begin(), v.end()); };
    EXPECT_EQ(order().front(), 0);  // income card 1
    EXPECT_EQ(order()[1], 1);       // discount card 1
    EXPECT_TRUE(sorted(order()));
    const std::string priceBefore = CarRow(shop, 1).coinPrice->text();
    shop.ShowCars(false);  // the cards' tab

    ShopItemItem& discount = *shop.shopItemItems[1];
    ASSERT_EQ(discount.itemData->type, 2);
    discount.UnlockBtn->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(cars->MaxDiscountlevel, 1);
    EXPECT_FLOAT_EQ(cars->discount, 0.05f);
    EXPECT_EQ(discount.shopItemState, ShopItemItem::ShopItemState::unlocked);
    EXPECT_TRUE(sorted(order()));
    ASSERT_FALSE(shop.shopItemItems.empty());
    EXPECT_EQ(shop.shopItemItems.back().get(), &discount);  // owned go last
    EXPECT_EQ(shop.shopItemItems[1]->itemData->level, 2);   // the next discount card
    EXPECT_NE(CarRow(shop, 1).coinPrice->text(), priceBefore);
    EXPECT_EQ(CarRow(shop, 1).recducePrice->text(), "5%");
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeItem").substr(18, 1), "1");

    // A card too dear: a toast, nothing taken.
    profile->coinNum = 0;
    shop.shopItemItems[0]->UnlockBtn->GetComponent<engine::Button>()->Press();
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "金币不足");
    EXPECT_EQ(cars->MaxSpeedlevel, 0);
}

}  // namespace
}  // namespace game::testing
