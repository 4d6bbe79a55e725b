#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/data/CanBuyState.h"
#include "game/core/data/CarItem.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

namespace shop {
struct PaidUnlock;
}

// One car level's row of the car shop. It shows the level's buy state as of its last refresh:
// for coins or diamonds (with the price), for a rewarded ad, one of the three paid unlocks, or
// a dark silhouette when the level cannot be had. A purchase is checked again when pressed: the
// state, the coins and the diamonds are read then, so nothing is bought at an outdated state or
// price and no total goes below zero.
class ShopCarItem : public engine::Component {
  public:
    engine::Ref<engine::Image> carImage;
    engine::Ref<engine::Text> carName, carLevelText;
    engine::Ref<engine::Button> canBuy;
    engine::Ref<engine::GameObject> adBuy, payBuy, canNotBuy;
    // Their parents are the diamond and coin price lines.
    engine::Ref<engine::Text> diamondPrice, coinPrice;
    int carLevel = 0;
    engine::Ref<engine::Image> payImg;
    // The paid unlock's price in yuan, under its badge.
    engine::Ref<engine::Text> payPriceTxt;
    // The badge pictures of pay, pay_4 and pay_6.
    std::array<engine::SpriteRef, 3> paySprites;
    // Its parent is the discount badge.
    engine::Ref<engine::Text> recducePrice;
    CarItem carItem;
    double coinPriceCost = 0;
    int diamondPriceCost = 0;
    CanBuyState canBuyState = CanBuyState::locked;

    // Fills the row for a car level, refreshes it and shows it.
    ShopCarItem& Init(int _carLevel);
    // Shows the level's buy state now, with its price and the discount badge.
    void SyncItemState();
    // The purchase by the state shown; every attempt ends with a coin update and a save.
    void Buy();

  private:
    void BuyForDiamonds();
    void BuyForCoins();
    void TakeForAd();
    void StartPaidUnlock(const shop::PaidUnlock& unlock);
    void PaidUnlockSucceeded(const shop::PaidUnlock& unlock);
};

}  // namespace game
