/*
 * Runs one row of the car shop from display to delivery. Init fixes the level with its name and
 * picture; SyncItemState stores the buy state and price it shows, and Buy goes ahead when that
 * stored state still matches a fresh one, handing over to the handler for that way of paying.
 * Coins and diamonds are settled within the call, while ads and paid unlocks finish in callbacks,
 * which reach the row through a Ref and check it first because the row may be gone by then.
 */
#include "game/economy/shop/ShopCarItem.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanelRules.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/shop/ShopRules.h"
#include "game/economy/shop/UpgradeCarPanel.h"
#include "game/economy/store/PaidCarUnlock.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/RuxIap.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}

// The object around a text: a price line or a badge.
void SetParentShown(const engine::Ref<engine::Text>& t, bool on) {
    if (engine::Text* text = t.get()) {
        if (engine::Transform* parent = text->transform().parent())
            parent->gameObject().SetActive(on);
    }
}

// Without a manager the answer is `locked`, so the row shows the level as unavailable instead of
// failing.
BuyCarManager::CanBuyState StateNow(int level) {
    BuyCarManager* cars = BuyCarManager::Instance();
    return cars ? cars->GetCanBuyState(level) : CanBuyState::locked;
}

}  // namespace

ShopCarItem& ShopCarItem::Init(int _carLevel) {
    carLevel = _carLevel;
    popup_parts::SetText(carLevelText, std::to_string(carLevel));
    // A level without a row in the table leaves carItem as it was, so name and picture then come
    // from its earlier contents.
    if (const CarItem* row = FindCarRow(carLevel)) carItem = *row;
    popup_parts::SetText(carName, carItem.Name);
    if (engine::Image* image = carImage.get())
        image->setSprite(engine::SpriteLibrary::Load(carItem.SpritePath));
    SyncItemState();
    gameObject().SetActive(true);
    return *this;
}

void ShopCarItem::SyncItemState() {
    BuyCarManager* cars = BuyCarManager::Instance();
    canBuyState = StateNow(carLevel);
    const shop::CarRowLook look = shop::CarRowLookFor(canBuyState);
    if (engine::Button* b = canBuy.get()) b->gameObject().SetActive(look.canBuy);
    SetShown(adBuy, look.adBuy);
    SetShown(payBuy, look.payBuy);
    SetShown(canNotBuy, look.canNotBuy);
    SetParentShown(diamondPrice, look.diamondLine);
    SetParentShown(coinPrice, look.coinLine);
    // Hidden first and shown again below for a coin price with a discount, so a badge from an
    // earlier state does not linger.
    SetParentShown(recducePrice, false);
    if (engine::Image* image = carImage.get())
        image->setColor(look.dark ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    if (look.payBadge >= 0) {
        if (engine::Image* badge = payImg.get()) {
            badge->setSprite(paySprites[static_cast<size_t>(look.payBadge)]);
            badge->SetNativeSize();
        }
        if (const shop::PaidUnlock* unlock = shop::PaidUnlockFor(canBuyState))
            popup_parts::SetText(payPriceTxt,
                                 "¥" + std::to_string(static_cast<int>(unlock->price)) + " 解锁");
    }
    if (!cars) return;
    if (canBuyState == CanBuyState::diamon) {
        diamondPriceCost = cars->getCarDiamondPrice(carLevel);
        popup_parts::SetText(diamondPrice, std::to_string(diamondPriceCost));
    } else if (canBuyState == CanBuyState::coin) {
        coinPriceCost = cars->getCarCoinPrice(carLevel);
        popup_parts::SetAmount(coinPrice, coinPriceCost);
        if (engine::Button* b = canBuy.get())
            b->setInteractable(coinPriceCost <= GameData::CoinTotal());
        const int percent = main_screen::ShownPercent(cars->discount);
        if (percent > 0) {
            SetParentShown(recducePrice, true);
            popup_parts::SetText(recducePrice, std::to_string(percent) + "%");
        }
    }
}

void ShopCarItem::Buy() {
    // Level 8 drawn for diamonds at m = 10 is locked once m is 11 (a distance of 3), so the press
    // then redraws the row rather than sell on the old terms.
    const CanBuyState now = StateNow(carLevel);
    if (now != canBuyState) {
        // The grid changed while the shop was open: show what holds now, buy nothing.
        engine::Log::Info("Shop: level " + std::to_string(carLevel) +
                          " changed its buy state; the row is refreshed");
        SyncItemState();
    } else {
        switch (canBuyState) {
            case CanBuyState::diamon:
                BuyForDiamonds();
                break;
            case CanBuyState::coin:
                BuyForCoins();
                break;
            case CanBuyState::ad:
                TakeForAd();
                break;
            case CanBuyState::pay:
            case CanBuyState::pay_4:
            case CanBuyState::pay_6:
                // The entry is dereferenced unchecked, so PaidUnlockFor must know all three pay
                // states.
                StartPaidUnlock(*shop::PaidUnlockFor(canBuyState));
                break;
            case CanBuyState::locked:
                break;
        }
    }
    // Runs after refused purchases and plain refreshes too. For ads and paid unlocks it does not
    // wait for the outcome, which their callbacks handle.
    popup_parts::AnnounceCoins();
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void ShopCarItem::BuyForDiamonds() {
    if (BuyCarManager* cars = BuyCarManager::Instance())
        diamondPriceCost = cars->getCarDiamondPrice(carLevel);
    if (popup_parts::Diamonds() < engine::Decimal(diamondPriceCost)) {
        TipManager::Toast("钻石不足");
        return;
    }
    SlotPanel* grid = SlotPanel::Instance();
    // The car is placed before the diamonds are taken, so a grid that cannot take it ends the
    // purchase without a charge.
    if (!grid || !grid->CreateCarItemByID(carLevel)) return;
    popup_parts::SpendDiamonds(diamondPriceCost);
    SyncItemState();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("BuyCar");
    TipManager::Toast("购买成功");
    QvAdManager::Event("car_level", "buylevel", std::to_string(carLevel));
    QvAdManager::Event("dia_buy", "buycar", std::to_string(diamondPriceCost));
}

void ShopCarItem::BuyForCoins() {
    BuyCarManager* cars = BuyCarManager::Instance();
    if (!cars) return;
    coinPriceCost = cars->getCarCoinPrice(carLevel);
    // Written as a negated <= so that a NaN on either side refuses the purchase; a plain > would
    // let it through.
    if (!(coinPriceCost <= GameData::CoinTotal())) {
        TipManager::Toast("金币不足");
        SyncItemState();
        return;
    }
    if (!cars->BuyCarWithCoins(carLevel)) return;
    TipManager::Toast("购买成功");
    SyncItemState();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("BuyCar");
    // -1 means no upgrade: the mission update is then sent for levels from 3 up. Otherwise the
    // offer panel, if there is one, gets the level bought and the level on offer, and no mission
    // update is sent from here.
    const int upgrade = cars->CheckUpgradeCar(carLevel);
    if (upgrade == -1) {
        if (carLevel >= 3) ProcessEventBus().DispatchEvent(events::kUpdateMission, carLevel);
    } else if (auto* offer =
                   UIManager::Instance().GetPanel<UpgradeCarPanel>(PanelType::UpgradeCarPanel)) {
        offer->SetCar(carLevel, upgrade);
    }
    QvAdManager::Event("car_level", "buylevel", std::to_string(carLevel));
}

void ShopCarItem::TakeForAd() {
    engine::Ref<ShopCarItem> self(this);
    // Copied so that the reward callback can place the car even when the row no longer exists; the
    // refresh is the part that needs the row.
    const int level = carLevel;
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self, level] {
                SlotPanel* grid = SlotPanel::Instance();
                if (!grid || !grid->CreateCarItemByID(level)) return;
                TipManager::Toast("免费领取成功");
                if (ShopCarItem* row = self.get()) row->SyncItemState();
                if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("BuyCar");
            },
            nullptr, true);
    }
    // Counts the press, whether or not an ad is shown or a car given.
    QvAdManager::Event("getadvcarz");
}

void ShopCarItem::StartPaidUnlock(const shop::PaidUnlock& unlock) {
    SlotPanel* grid = SlotPanel::Instance();
    // Checked before the payment starts, so with a full grid the player is asked to wait rather
    // than charged.
    if (!grid || !grid->CheckHaveEmpty()) {
        TipManager::Toast("没有多余空位,请稍后购买！");
        return;
    }
    RuxIap::Param request;
    request.product.name = unlock.name;
    request.product.description = unlock.name;
    request.product.price = unlock.price;
    engine::Ref<ShopCarItem> self(this);
    const int level = carLevel;
    // The callbacks keep this pointer after the method returns, so `unlock` must outlive the
    // purchase; a short-lived local object must not be passed in.
    const shop::PaidUnlock* product = &unlock;
    request.cbi().Add(Rux::DevKit::EventType::发放奖励, [self, product] {
        if (ShopCarItem* row = self.get()) row->PaidUnlockSucceeded(*product);
    });
    // Captures no row: a failed payment changes nothing in the row and just reports the level.
    request.cbi().Add(Rux::DevKit::EventType::不发奖励, [product, level] {
        QvAdManager::Event(product->event, "fail" + std::to_string(level), "购买失败");
    });
    RuxIap::Purchase(request);
}

void ShopCarItem::PaidUnlockSucceeded(const shop::PaidUnlock& unlock) {
    // The payment has gone through by now, so the event, the closing of the shop and the toast
    // follow either way; delivery decides about the refresh, the sound and the new-car pop-up.
    const bool delivered = paid_unlock::Grant(carLevel, unlock.levels);
    if (delivered) {
        SyncItemState();
        if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("BuyCar");
    }
    QvAdManager::Event(unlock.event, "success" + std::to_string(carLevel), "购买成功");
    if (BasePanel* shop = UIManager::Instance().GetPanel(PanelType::ShopPanel)) shop->OnExit();
    TipManager::Toast("购买成功！");
    // A car still owed shows in the new-car pop-up when it arrives.
    if (!delivered) return;
    if (auto* newCar = UIManager::Instance().GetPanel<NewCarPanel>(PanelType::NewCarPanel)) {
        newCar->OnEnter();
        newCar->SetNewCar(carItem);
    }
}

}  // namespace game
