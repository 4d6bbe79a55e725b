/*
 * Builds the car shop's two lists, one of car levels and one of boost cards, and keeps them
 * current as the panel opens and closes. OnEnter makes sure Awake has built everything before the
 * opening animation starts. A card purchase comes back through the row's `bought` callback to
 * RefreshItemState, which updates both lists and reorders the cards.
 */
#include "game/economy/shop/ShopPanel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/shop/ShopCarItem.h"
#include "game/economy/shop/ShopItemItem.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {
namespace {

// Clones the prefab under `root`, or under the panel itself when root is unset, and returns its
// Row component. The result is null, with an error logged, when the scene, the prefab or the
// component is missing, so callers check it before Init.
template <class Row>
Row* MakeRow(engine::GameObject& self, const std::string& prefab,
             const engine::Ref<engine::GameObject>& root) {
    engine::GameObject* parent = root ? root.get() : &self;
    engine::Scene* scene = self.scene();
    engine::GameObject* row =
        scene ? engine::Instantiate(*scene, prefab, &parent->transform(), false) : nullptr;
    Row* component = row ? row->GetComponent<Row>() : nullptr;
    if (!component) engine::Log::Error("Shop: no row template at " + prefab);
    return component;
}

}  // namespace

void ShopPanel::Awake() {
    // OnEnter calls this too; a second pass would add the click listeners twice and build the rows
    // again.
    if (created_) return;
    created_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
    if (carTabBtn) carTabBtn->onClick().AddListener([this] { ShowCars(true); });
    if (cardTabBtn) cardTabBtn->onClick().AddListener([this] { ShowCars(false); });
    CreateShopCarItem();
    CreateShopItemItems();
    ShowCars(true);
}

void ShopPanel::OnEnable() {
    // The cards are read one frame after the first frame; a shop made before has none yet.
    if (shopItemItems.empty()) {
        CreateShopItemItems();
    } else {
        RefreshItemState();
    }
}

void ShopPanel::CreateShopCarItem() {
    shopCarItems.clear();
    for (int level = 1; level <= kCarLevels; ++level) {
        // A row that cannot be made is skipped, so a position in the list does not reliably tell
        // the level.
        if (ShopCarItem* row = MakeRow<ShopCarItem>(gameObject(), shopCarItem, shopCarItemRoot))
            shopCarItems.emplace_back(&row->Init(level));
    }
}

void ShopPanel::CreateShopItemItems() {
    shopItemItems.clear();
    if (BuyCarManager* cars = BuyCarManager::Instance()) {
        for (const auto& card : cars->activeItems) {
            ShopItemItem* row = MakeRow<ShopItemItem>(gameObject(), shopItemItem, shopItemRoot);
            if (!row) continue;
            // A Ref rather than a raw `this`, so the row's callback can tell whether the panel
            // still exists.
            engine::Ref<ShopPanel> self(this);
            row->bought = [self] {
                if (ShopPanel* shop = self.get()) shop->RefreshItemState();
            };
            shopItemItems.emplace_back(&row->Init(card));
        }
    }
    RefreshItemState();
}

int ShopPanel::SortshopItemItems(const ShopItemItem& itemA, const ShopItemItem& itemB) {
    const int a = itemA.GetSortValue(), b = itemB.GetSortValue();
    return a < b ? -1 : b < a ? 1 : 0;
}

void ShopPanel::RefreshItemState() {
    // Dead references go first: the card loops and the sort below dereference the entries without
    // a check.
    std::erase_if(shopItemItems, [](const engine::Ref<ShopItemItem>& r) { return !r; });
    for (auto& row : shopItemItems)
        row->SyncItemState();
    // Runs after the refresh above because the sort value depends on the state; the sort is
    // stable, so cards of equal value keep their order.
    std::stable_sort(shopItemItems.begin(), shopItemItems.end(),
                     [](const engine::Ref<ShopItemItem>& a, const engine::Ref<ShopItemItem>& b) {
                         return SortshopItemItems(*a, *b) < 0;
                     });
    for (size_t i = 0; i < shopItemItems.size(); ++i)
        shopItemItems[i]->transform().SetSiblingIndex(static_cast<int>(i));
    // The car rows follow as well, since a card can change the discount in their coin prices and
    // buying it lowers the coins they are measured against.
    for (auto& row : shopCarItems) {
        if (row) row->SyncItemState();
    }
}

void ShopPanel::ShowCars(bool cars) {
    if (carList) carList->SetActive(cars);
    if (cardList) cardList->SetActive(!cars);
    // The chosen tab stands out in the main colour, the other in the secondary one.
    auto mark = [](const engine::Ref<engine::Button>& tab, bool chosen) {
        engine::Button* b = tab.get();
        if (!b) return;
        const engine::Color color = chosen ? look::kOrange : look::kBlue;
        if (auto* edge = b->gameObject().GetComponent<engine::Image>())
            edge->setColor(kit::Darker(color));
        if (engine::Transform* face = b->transform().Find("Face")) {
            if (auto* image = face->gameObject().GetComponent<engine::Image>())
                image->setColor(color);
        }
    };
    mark(carTabBtn, cars);
    mark(cardTabBtn, !cars);
}

void ShopPanel::OnEnter() {
    Awake();
    pop_.Enter();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void ShopPanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

void ShopPanel::OnExit() {
    // The close button and a successful paid unlock both end here; a call while the panel is
    // closing must not repeat the sound and the exit.
    if (Closing()) return;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("winClose");
    pop_.Exit();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

}  // namespace game
