#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
}

namespace game {

class ShopCarItem;
class ShopItemItem;

// The car shop: a row for every car level from 1 to 50 and one for every boost card. Rows are
// made once, when the panel is first loaded; they refresh when the shop becomes active and
// after a card purchase (all of them), and a car row after its own purchase. Two tabs show the
// cars or the cards.
class ShopPanel : public BasePanel {
  public:
    static constexpr int kCarLevels = 50;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> panelRoot;
    std::string shopCarItem = "UI/ShopCarItem";
    engine::Ref<engine::GameObject> shopCarItemRoot;
    std::vector<engine::Ref<ShopCarItem>> shopCarItems;
    std::string shopItemItem = "UI/ShopItemItem";
    engine::Ref<engine::GameObject> shopItemRoot;
    std::vector<engine::Ref<ShopItemItem>> shopItemItems;
    // The two tabs and the lists they show.
    engine::Ref<engine::Button> carTabBtn, cardTabBtn;
    engine::Ref<engine::GameObject> carList, cardList;

    bool Closing() const { return pop_.Closing(); }

    // Binds the buttons and makes the rows.
    void Awake() override;
    // Refreshes every row.
    void OnEnable() override;
    void OnEnter() override;
    // Ignored while closing.
    void OnExit() override;
    void CloseBtnClick();
    void CreateShopCarItem();
    void CreateShopItemItems();
    // Refreshes the cards, puts them in sort order, then refreshes the cars.
    void RefreshItemState();
    static int SortshopItemItems(const ShopItemItem& itemA, const ShopItemItem& itemB);
    // Shows the car list (true) or the card list.
    void ShowCars(bool cars);

  private:
    bool created_ = false;
    FadePop pop_;
};

}  // namespace game
