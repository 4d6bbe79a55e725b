/*
 * Shows and sells one boost card. Init binds the row to a shared card record, SyncItemState
 * derives owned, buyable or locked from the highest owned level of the card's kind in
 * BuyCarManager, and Buy charges the coins, marks the record, raises that level and has the
 * multiplier or discount recomputed before saving. GetSortValue relies on the state found by the
 * last SyncItemState.
 */
#include "game/economy/shop/ShopItemItem.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/shop/BuyCarManager.h"

namespace game {
namespace {

// Any type other than 1 is handled as a discount card in the refresh and the purchase.
bool IncomeCard(const itemData& card) {
    return card.type == 1;
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

ShopItemItem& ShopItemItem::Init(std::shared_ptr<game::itemData> _itemData) {
    itemData = std::move(_itemData);
    // Without a card the row is neither filled nor activated.
    if (!itemData) return *this;
    SetShown(speed, itemData->type == 1);
    SetShown(disCount, itemData->type == 2);
    std::string percentText = std::to_string(itemData->value);
    percentText += '%';
    popup_parts::SetText(percent, percentText);
    popup_parts::SetText(cardName, shop::CardName(itemData->type, itemData->level));
    popup_parts::SetText(cardDesc, shop::CardDesc(itemData->type, percentText));
    _price = shop::CardPrice(itemData->price);
    popup_parts::SetText(price, NumToString(_price));
    SyncItemState();
    gameObject().SetActive(true);
    return *this;
}

void ShopItemItem::SyncItemState() {
    BuyCarManager* cars = BuyCarManager::Instance();
    if (!itemData || !cars) return;
    const int owned = IncomeCard(*itemData) ? cars->MaxSpeedlevel : cars->MaxDiscountlevel;
    shopItemState = shop::CardState(itemData->level, owned);
    SetShown(UnlockBtn, shopItemState == ShopItemState::canUnLock);
    SetShown(LockedBtn, shopItemState == ShopItemState::locked);
    SetShown(UnLocked, shopItemState == ShopItemState::unlocked);
}

void ShopItemItem::Buy() {
    BuyCarManager* cars = BuyCarManager::Instance();
    if (!itemData || !cars) return;
    // The state is read again: a card owned meanwhile is not sold twice.
    SyncItemState();
    if (shopItemState != ShopItemState::canUnLock) return;
    // A coin total equal to the price is enough.
    if (_price > GameData::CoinTotal()) {
        TipManager::Toast("金币不足");
        return;
    }
    if (GameData* profile = GameData::Instance()) profile->coinNum -= _price;
    itemData->active = std::string(1, '1');
    if (IncomeCard(*itemData)) {
        cars->MaxSpeedlevel = itemData->level;
        cars->SyncSpeed();
    } else {
        cars->MaxDiscountlevel = itemData->level;
        cars->SyncDisCount();
    }
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    // Called last, so that the shop's refresh, which reads the highest levels again and sorts the
    // rows, sees the purchase complete. The callback may be unset.
    if (bought) bought();
}

// A row without a card sorts as 0.
int ShopItemItem::GetSortValue() const {
    if (!itemData) return 0;
    return shop::CardSortValue(itemData->type, itemData->level, shopItemState);
}

std::string ShopItemItem::NumToString(double num) {
    return CurrencyEffect::NumToString(num);
}

}  // namespace game
