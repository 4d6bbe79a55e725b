#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"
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

}  // namespace
