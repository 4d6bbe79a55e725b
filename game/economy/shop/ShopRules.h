#pragma once

#include <string>

#include "game/core/data/CanBuyState.h"

namespace game::shop {

// The car shop's rules that need no scene: what a car row and a card row show, the card order,
// the card prices and the three paid car unlocks.

// What a car row shows for its buy state.
struct CarRowLook {
    bool canBuy = false;     // the buy button (coins, diamonds, paid unlock)
    bool adBuy = false;      // the ad button
    bool payBuy = false;     // the paid-unlock badge
    bool canNotBuy = false;  // the mark of a level that cannot be had
    bool diamondLine = false;
    bool coinLine = false;
    bool dark = false;  // the car picture tinted black
    int payBadge = -1;  // the badge picture: 0, 1, 2 for pay, pay_4, pay_6
};
CarRowLook CarRowLookFor(CanBuyState state);

// A real-money unlock of the next car levels.
struct PaidUnlock {
    const char* name;  // product name and description
    float price;       // yuan
    int levels;        // added to the highest car level on success
    const char* key;   // the profile key that records the bought level
    const char* event;
};
// The unlock a row of `state` sells; null for the other states.
const PaidUnlock* PaidUnlockFor(CanBuyState state);

// A card row's state: owned, buyable now (the next level of its kind), or not yet buyable.
enum class ShopItemState { unlocked = 0, locked = 1, canUnLock = 2 };
ShopItemState CardState(int cardLevel, int ownedLevel);
// The sort key of a card row, ascending: buyable income then discount cards, locked ones, then
// the owned ones by level.
int CardSortValue(int type, int level, ShopItemState state);
// A card's coin price: the table's price in units of 10,000, multiplied in float.
double CardPrice(float price);
// "增益卡等级" / "打折卡等级" and the level; the description with the percent text.
std::string CardName(int type, int level);
std::string CardDesc(int type, const std::string& percentText);

}  // namespace game::shop
