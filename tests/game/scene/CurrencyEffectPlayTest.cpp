#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/store/MoneyPanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::CurrencyEffect;
using game_test::GameWorld;
using Type = CurrencyEffect::CurrencyType;

class Flying : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(w.Start());
        w.Run(0.5);
        // No income ticks to rewrite the counter meanwhile, and a total whose short text
        // ("999.00t") differs from the screen's own format.
        for (auto& slot : game::SlotPanel::Instance()->slotList)
            slot->DestroyCarItemUI();
        game::GameData::Instance()->coinNum = 2e15;
    }
    size_t Icons() { return w.Main().EffectRoot->transform().childCount(); }
    std::string CoinText() { return w.TextOf("TopBar/CoinBg/CoinBgTxt/CoinTxt"); }
    GameWorld w;
};

TEST_F(Flying, TheCounterChangesOnlyWhenTheLastIconLands) {
    CurrencyEffect::PlayEffect(Type::coin, 100, {0, 0, 0}, 0);
    EXPECT_EQ(Icons(), 10u);
    w.Run(1.15);  // the last icon is still in the air
    EXPECT_NE(CoinText(), "999.00t");
    w.Run(0.1);
    EXPECT_EQ(CoinText(), "999.00t");
    w.Run(0.9);  // every icon has shrunk and gone
    EXPECT_EQ(Icons(), 0u);
}

TEST_F(Flying, SmallCountsShowNothingAndDiamondsFlyToTheirCounter) {
    w.Main().coinBgTxt->setText("untouched");
    w.Main().coinTxt->setText("untouched");
    CurrencyEffect::PlayEffect(Type::coin, 2, {0, 0, 0}, 0);
    CurrencyEffect::PlayEffect(static_cast<Type>(5), 100, {0, 0, 0}, 0);
    EXPECT_EQ(Icons(), 0u);
    w.Run(1.5);
    EXPECT_EQ(CoinText(), "untouched");

    game::GameData::Instance()->diamondsNum = engine::Decimal(1500);
    CurrencyEffect::PlayEffect(Type::diamond, 20, {0, 0, 0}, 0);
    EXPECT_EQ(Icons(), 10u);
    w.Run(1.3);
    EXPECT_EQ(w.TextOf("TopBar/DiamondBg/DiamondTxt"), "1.50k");
    EXPECT_EQ(CoinText(), "untouched");
}

TEST_F(Flying, EachPlayRefreshesOnceAndAPauseHoldsTheIconsInFlight) {
    CurrencyEffect::PlayEffect(Type::coin, 100, {0, 0, 0}, 0);
    w.Run(0.5);
    CurrencyEffect::PlayEffect(Type::coin, 100, {0, 0, 0}, 0);
    w.Run(0.8);  // the first play has landed
    EXPECT_EQ(CoinText(), "999.00t");
    w.Main().coinTxt->setText("marker");
    w.Run(0.5);  // the second one too
    EXPECT_EQ(CoinText(), "999.00t");

    w.Run(1);  // the icons of both plays have gone
    ASSERT_EQ(Icons(), 0u);
    w.Main().coinTxt->setText("marker");
    CurrencyEffect::PlayEffect(Type::coin, 100, {0, 0, 0}, 0);
    engine::Time::setTimeScale(0);
    w.Run(3);
    EXPECT_EQ(CoinText(), "marker");
    EXPECT_EQ(Icons(), 10u);
    engine::Time::setTimeScale(1);
    w.Run(1.3);
    EXPECT_EQ(CoinText(), "999.00t");
}

// The store stays open while it pays: a purchase's diamonds fly above its card, in front of the
// backdrop that dims the main screen, to the store's own diamond counter, which shows the new
// total when the last one lands. Closed, the store hands the flights back to the main screen.
TEST_F(Flying, AStorePurchaseFliesAboveTheStoreToItsOwnCounter) {
    game::GameData::Instance()->diamondsNum = engine::Decimal(100);
    auto* store =
        game::UIManager::Instance().GetPanel<game::MoneyPanel>(game::PanelType::MoneyPanel);
    ASSERT_NE(store, nullptr);
    store->OnEnter();
    w.Run(0.5);
    engine::Transform& root = store->transform();
    auto counter = [&] {
        return root.Find("Body/DiamondBg/DiamondTxt")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text();
    };
    EXPECT_EQ(counter(), "100");

    store->Pay(2);  // 420 diamonds
    engine::Transform* flights = root.Find("Flights");
    ASSERT_NE(flights, nullptr);
    ASSERT_EQ(flights->childCount(), 10u);
    EXPECT_EQ(Icons(), 0u) << "the flight went under the store";
    w.Run(0.35);  // the first icons are on their way
    // Every icon is drawn after the store's card, so above it.
    const std::vector<engine::DrawItem> drawn = engine::Canvas::AllIn(w.scene()).back()->DrawList();
    auto place = [&](const engine::Transform& t) {
        const engine::Graphic* g = t.gameObject().GetComponent<engine::Image>();
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].graphic == g) return static_cast<long>(i);
        return -1L;
    };
    const long cardAt = place(*root.Find("Body"));
    ASSERT_GE(cardAt, 0);
    size_t seen = 0;
    for (engine::Transform* icon : flights->children()) {
        const long at = place(*icon);
        if (at < 0) continue;
        ++seen;
        EXPECT_GT(at, cardAt);
    }
    EXPECT_GT(seen, 0u);
    // They land on the store's counter, inside its card.
    const engine::Rect card =
        engine::RectTransform::Of(root.Find("Body")->gameObject())->WorldRect();
    const engine::Vector3 target = root.Find("Body/DiamondBg/DiamondIcon")->position();
    EXPECT_TRUE(card.Contains({target.x, target.y}));
    EXPECT_EQ(counter(), "100");
    w.Run(1.0);
    EXPECT_EQ(counter(), "520");

    store->OnExit();
    w.Run(0.5);
    EXPECT_EQ(w.TextOf("TopBar/DiamondBg/DiamondTxt"), "520");
    store->Pay(0);  // a late answer, the store shut: the main screen's counter takes it
    EXPECT_EQ(Icons(), 10u);
}

}  // namespace
