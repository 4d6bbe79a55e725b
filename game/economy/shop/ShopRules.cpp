/*
 * Maps a car's buy state to what its row shows and to the paid unlock it sells, and a card's type
 * and level to its state, sort key, price and texts. The functions depend on their arguments and
 * the constants here alone, so a caller can run them in any order.
 */
#include "game/economy/shop/ShopRules.h"

namespace game::shop {

namespace {
constexpr int kIncomeCard = 1;

constexpr PaidUnlock kUnlocks[] = {
    {"解锁新车", 2, 1, "BuyCarItemId", "pay_unlock1"},
    {"解锁高级车", 4, 2, "BuyCarItemId_4", "pay_unlock2"},
    {"解锁更高级车", 6, 3, "BuyCarItemId_6", "pay_unlock3"},
};
}  // namespace

CarRowLook CarRowLookFor(CanBuyState state) {
    CarRowLook look;
    switch (state) {
        case CanBuyState::locked:
            look.canNotBuy = true;
            look.dark = true;
            break;
        case CanBuyState::diamon:
            look.canBuy = true;
            look.diamondLine = true;
            break;
        case CanBuyState::coin:
            look.canBuy = true;
            look.coinLine = true;
            break;
        case CanBuyState::ad:
            look.adBuy = true;
            break;
        case CanBuyState::pay:
        case CanBuyState::pay_4:
        case CanBuyState::pay_6:
            look.canBuy = true;
            look.payBuy = true;
            // The badge number is the distance from pay, so the enum must keep pay, pay_4 and
            // pay_6 consecutive: pay_4 gives 1.
            look.payBadge = static_cast<int>(state) - static_cast<int>(CanBuyState::pay);
            break;
    }
    return look;
}

const PaidUnlock* PaidUnlockFor(CanBuyState state) {
    const int i = static_cast<int>(state) - static_cast<int>(CanBuyState::pay);
    // States before pay give a negative index. The 3 must match the length of kUnlocks.
    return i >= 0 && i < 3 ? &kUnlocks[i] : nullptr;
}

ShopItemState CardState(int cardLevel, int ownedLevel) {
    if (ownedLevel >= cardLevel) return ShopItemState::unlocked;
    if (cardLevel == ownedLevel + 1) return ShopItemState::canUnLock;
    return ShopItemState::locked;
}

int CardSortValue(int type, int level, ShopItemState state) {
    const int kind = type == kIncomeCard ? 0 : 1;
    switch (state) {
        case ShopItemState::canUnLock:
            return kind;
        case ShopItemState::locked:
            return 2 + kind;
        case ShopItemState::unlocked:
            break;
    }
    // Buyable and locked cards take the keys 0 to 3. The lowest owned key is 5, for an income card
    // of level 1, so owned cards sort last.
    return level + 4 + kind;
}

double CardPrice(float price) {
    return static_cast<double>(price * 10000.0f);
}

std::string CardName(int type, int level) {
    return (type == kIncomeCard ? "增益卡等级" : "打折卡等级") + std::to_string(level);
}

std::string CardDesc(int type, const std::string& percentText) {
    return (type == kIncomeCard ? "所有车辆收益增加" : "所有车辆价格减少") + percentText;
}

}  // namespace game::shop
