/*
 * Starts the game scene, opens the shop with a click and drags its car list, checking the panel
 * and its scroll position through the live UI objects.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/shop/ShopPanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

constexpr const char* kShop = "Canvas/Panel/ShopPanel(Clone)";

// The shop opens from the main screen's button and its car list scrolls under the pointer.
TEST(ShopScene, OpensFromTheMainScreenAndItsListScrolls) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    w.Run(0.5);
    ASSERT_TRUE(w.Click("RightSide/ShopBtn"));
    w.Run(0.5);
    auto* shop = game::UIManager::Instance().GetPanel<game::ShopPanel>(game::PanelType::ShopPanel);
    // Fatal on failure, because the next line dereferences shop.
    ASSERT_TRUE(shop && shop->gameObject().activeSelf());
    engine::RectTransform* content = engine::RectTransform::Of(*shop->shopCarItemRoot);
    EXPECT_GT(content->rect().height, 50 * 150);
    // Read before the drag so that the last check measures movement: from a y of 0 the content
    // must end above 100.
    const float before = content->anchoredPosition().y;
    const std::string list = std::string(kShop) + "/Body/CarList";
    ASSERT_TRUE(w.events().Drag(list, std::string(kShop) + "/Body/CarTab"));
    w.Run(0.5);
    EXPECT_GT(content->anchoredPosition().y, before + 100);
}

}  // namespace
