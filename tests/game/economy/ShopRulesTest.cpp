/*
 * Pins how the shop turns purchase states into what a row shows, and how it orders, names and
 * prices boost cards. A car's CanBuyState gives the look of its row and, for the three paid
 * states, the matching PaidUnlock. A card's level and the owned level give its state, which then
 * feeds the sort value.
 */
#include <gtest/gtest.h>

#include "game/economy/shop/ShopItemItem.h"
#include "game/economy/shop/ShopRules.h"

namespace game::shop {
namespace {

TEST(ShopRules, CarRowsShowTheirBuyState) {
    const CarRowLook locked = CarRowLookFor(CanBuyState::locked);
    EXPECT_TRUE(locked.canNotBuy && locked.dark && !locked.canBuy && !locked.adBuy);
    const CarRowLook coin = CarRowLookFor(CanBuyState::coin);
    EXPECT_TRUE(coin.canBuy && coin.coinLine && !coin.diamondLine && !coin.dark);
    const CarRowLook diamond = CarRowLookFor(CanBuyState::diamon);
    EXPECT_TRUE(diamond.canBuy && diamond.diamondLine && !diamond.coinLine);
    const CarRowLook ad = CarRowLookFor(CanBuyState::ad);
    EXPECT_TRUE(ad.adBuy && !ad.canBuy);
    int badge = 0;
    // The order of the states matters: badges 0, 1 and 2 go with 1, 2 and 3 levels and prices 2, 4
    // and 6.
    for (CanBuyState s : {CanBuyState::pay, CanBuyState::pay_4, CanBuyState::pay_6}) {
        const CarRowLook pay = CarRowLookFor(s);
        EXPECT_TRUE(pay.canBuy && pay.payBuy && !pay.coinLine && !pay.diamondLine);
        EXPECT_EQ(pay.payBadge, badge);
        const PaidUnlock* unlock = PaidUnlockFor(s);
        ASSERT_NE(unlock, nullptr);
        EXPECT_EQ(unlock->levels, badge + 1);
        EXPECT_FLOAT_EQ(unlock->price, 2.0f * (badge + 1));
        ++badge;
    }
    EXPECT_STREQ(PaidUnlockFor(CanBuyState::pay_4)->name, "解锁高级车");
    EXPECT_EQ(PaidUnlockFor(CanBuyState::coin), nullptr);
}

TEST(ShopRules, CardsSortBuyableThenLockedThenOwnedByLevel) {
    struct Case {
        int type, level, owned, sortValue;
    };
    // Buyable cards get 0 or 1 and locked ones 2 or 3, by type. The owned cases fit 3 + type +
    // level, so type 1 level 2 and type 2 level 1 tie at 6.
    for (const Case& c : {Case{1, 3, 2, 0}, Case{2, 1, 0, 1}, Case{1, 5, 2, 2}, Case{2, 4, 1, 3},
                          Case{1, 2, 2, 6}, Case{2, 1, 3, 6}, Case{2, 3, 3, 8}}) {
        EXPECT_EQ(CardSortValue(c.type, c.level, CardState(c.level, c.owned)), c.sortValue)
            << "type " << c.type << " level " << c.level << " owned " << c.owned;
    }
}

TEST(ShopRules, CardTexts) {
    EXPECT_EQ(CardName(1, 3), "增益卡等级3");
    EXPECT_EQ(CardName(2, 1), "打折卡等级1");
    EXPECT_EQ(CardDesc(1, "30%"), "所有车辆收益增加30%");
    EXPECT_EQ(CardDesc(2, "5%"), "所有车辆价格减少5%");
    EXPECT_DOUBLE_EQ(CardPrice(11), 110000);
    EXPECT_EQ(ShopItemItem::NumToString(CardPrice(0.1f)), "1.00k");
    EXPECT_EQ(ShopItemItem::NumToString(999), "999");
    // 1e15 would be 1000t, so the text stops at its largest value.
    EXPECT_EQ(ShopItemItem::NumToString(1e15), "999.00t");
}

}  // namespace
}  // namespace game::shop
