#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/EconomyTables.h"
#include "game/economy/shop/ShopRules.h"

namespace engine {
class Text;
}

namespace game {

// One boost card's row of the car shop: an income or a discount card with its percentage and
// coin price, owned, buyable (the next level of its kind) or not yet buyable. A card is bought
// once, for coins checked when pressed.
class ShopItemItem : public engine::Component {
  public:
    using ShopItemState = shop::ShopItemState;

    engine::Ref<engine::GameObject> speed, disCount;
    engine::Ref<engine::GameObject> UnlockBtn, LockedBtn, UnLocked;
    engine::Ref<engine::Text> percent, cardName, cardDesc, price;
    double _price = 0;
    // The card table's row (shared with it, so ownership is seen by every holder).
    std::shared_ptr<game::itemData> itemData;
    ShopItemState shopItemState = ShopItemState::locked;
    // Set by the shop that makes the row: the whole shop refreshed after a purchase.
    std::function<void()> bought;

    // Fills the row for a card, refreshes it and shows it.
    ShopItemItem& Init(std::shared_ptr<game::itemData> _itemData);
    void SyncItemState();
    // Too few coins: the toast "金币不足". Else the card is owned from now on, its figure (the
    // multiplier or the discount) recomputed, the profile saved and the whole shop refreshed.
    void Buy();
    int GetSortValue() const;
    static std::string NumToString(double num);
};

}  // namespace game
