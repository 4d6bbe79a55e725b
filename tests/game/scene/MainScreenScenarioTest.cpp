#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/shop/UpgradeCarPanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

struct Snapshot {
    std::vector<int> grid;
    double coins = 0;
    int level = 0;
    int exp = 0;
};

Snapshot Take() {
    Snapshot s;
    s.grid = game::SlotPanel::Instance()->StoredSlotLevels();
    s.coins = game::GameData::Instance()->coinNum;
    s.level = game::GameData::Instance()->currentUserLevel;
    s.exp = game::GameData::Instance()->currentUserHadExp;
    return s;
}

std::vector<int> CellsOfLevel(int level) {
    std::vector<int> cells;
    auto& slots = game::SlotPanel::Instance()->slotList;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && slots[i]->GetItemId() == level) cells.push_back(static_cast<int>(i));
    return cells;
}

bool QuickBuyEnabled(GameWorld& w) {
    return w.Main().buyCatrItem->interactable();
}

// A quick buy may roll the upgrade offer, whose pop-up covers the grid: the player declines it.
void DeclineUpgradeOffer(GameWorld& w) {
    game::UIManager& ui = game::UIManager::Instance();
    if (!ui.IsGetPanel(game::PanelType::UpgradeCarPanel)) return;
    auto* offer = ui.GetPanel<game::UpgradeCarPanel>(game::PanelType::UpgradeCarPanel);
    if (!offer || !offer->gameObject().activeInHierarchy()) return;
    offer->CloseBtnClick();
    w.Run(0.5);
}

// A new player buys two cars with quick buy, merges two, earns for 30 s and closes the game;
// the next start shows the same grid, coins, level and experience, at a grown quick-buy price.
TEST(MainScreenScenario, BuyMergeEarnCloseAndStartAgain) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    w.Run(0.5);
    ASSERT_EQ(CellsOfLevel(1).size(), 1u);  // a new player's one car
    ASSERT_TRUE(QuickBuyEnabled(w));

    ASSERT_TRUE(w.Click("Bottom/BuyCarBtn"));
    EXPECT_EQ(CellsOfLevel(1).size(), 2u);
    EXPECT_DOUBLE_EQ(game::GameData::Instance()->coinNum, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CarBuyCount1", 0), 1);
    DeclineUpgradeOffer(w);
    // The second car costs 7 % more: the button waits for the income to cover it.
    EXPECT_FALSE(QuickBuyEnabled(w));
    ASSERT_TRUE(w.Click("Bottom/BuyCarBtn"));  // disabled: nothing happens
    EXPECT_EQ(CellsOfLevel(1).size(), 2u);
    for (int i = 0; i < 120 && !QuickBuyEnabled(w); ++i)
        w.Run(1);
    ASSERT_TRUE(QuickBuyEnabled(w));
    ASSERT_TRUE(w.Click("Bottom/BuyCarBtn"));
    DeclineUpgradeOffer(w);
    std::vector<int> ones = CellsOfLevel(1);
    ASSERT_EQ(ones.size(), 3u);

    const std::string coinsBefore = w.TextOf("TopBar/CoinBg/CoinBgTxt");
    ASSERT_TRUE(w.events().Drag(GameWorld::CellPath(ones[0]), GameWorld::CellPath(ones[1])));
    // No race can start while the merged car is on its way.
    EXPECT_FALSE(w.Main().startBtn->interactable());
    w.Run(0.5);
    EXPECT_TRUE(w.Main().startBtn->interactable());
    EXPECT_EQ(CellsOfLevel(1).size(), 1u);
    EXPECT_EQ(CellsOfLevel(2).size(), 1u);
    EXPECT_GT(game::GameData::Instance()->currentUserHadExp, 0);

    const double coinsAtMerge = game::GameData::Instance()->coinNum;
    w.Run(30);
    EXPECT_GT(game::GameData::Instance()->coinNum, coinsAtMerge);
    EXPECT_NE(w.TextOf("TopBar/CoinBg/CoinBgTxt"), coinsBefore);
    const Snapshot before = Take();
    const std::string shownCoins = w.TextOf("TopBar/CoinBg/CoinBgTxt");
    const double firstPrice = 200;
    w.Close();

    ASSERT_TRUE(w.Start());
    const Snapshot after = Take();
    EXPECT_EQ(after.grid, before.grid);
    // The stored coin text keeps 15 significant digits.
    EXPECT_NEAR(after.coins, before.coins, before.coins * 1e-14);
    EXPECT_EQ(w.TextOf("TopBar/CoinBg/CoinBgTxt"), shownCoins);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.exp, before.exp);
    // Two coin purchases of level 1: Buy_Gold x Add_Gold^2, the table's float raised in double.
    const double grown = 200.0 * std::pow(static_cast<double>(1.07f), 2.0);
    EXPECT_DOUBLE_EQ(game::BuyCarManager::Instance()->getCarCoinPrice(1), grown);
    EXPECT_GT(grown, firstPrice);
    EXPECT_EQ(w.Main().quickCar, 1);
    EXPECT_DOUBLE_EQ(w.Main().quickCarNeedCoin, grown);
    EXPECT_EQ(w.TextOf("Bottom/BuyCarBtn/BuyCarText"), "229");
}

}  // namespace
