#include <gtest/gtest.h>

#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/sdk/RuxCfg.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

// The desktop game applies the shipped configuration on its first frame: synced, ads on, the
// pacing's online parameters read.
TEST(GameSceneAds, TheDesktopGameStartsSyncedWithAdsOn) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    EXPECT_TRUE(game::RuxCfg::config());
    EXPECT_TRUE(game::RuxCfg::adOpen());
    ASSERT_NE(game::AdManager::Instance(), nullptr);
    EXPECT_EQ(&game::AdManager::Instance()->gameObject(), w.scene().Find("UI"));
    EXPECT_TRUE(game::AdManager::adsOpen);
    ASSERT_NE(game::InsertAbtControl::Instance(), nullptr);
    EXPECT_EQ(game::InsertAbtControl::Instance()->IncentPercent, 100);
    EXPECT_EQ(game::InsertAbtControl::Instance()->interval, 2);
}

}  // namespace
