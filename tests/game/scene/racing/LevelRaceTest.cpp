#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/java/FakeJavaSdk.h"
#include "game/core/ui/UIManager.h"
#include "game/platform/sdk/RuxCfgApi.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ResultPanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::BotRace;
using game::PanelType;

// The real game scene with the test driver in the input step.
class LevelRace : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Start());
        world.onInput = [this] {
            if (driving) bot.Feed();
        };
    }

    game::CarController& Car() {
        return *game::GameController::Instance()
                    ->gameCarParent->GetComponent<game::CarController>();
    }
    template <class Panel>
    Panel& PanelOf(PanelType type) {
        return *game::UIManager::Instance().GetPanel<Panel>(type);
    }

    game_test::GameWorld world;
    BotRace bot;
    bool driving = false;
};

// No input at all: the car runs off the first corner and dies; with rewarded ads on, the hub opens
// the HUD's revive offer, which runs out into the level's fail result.
TEST_F(LevelRace, ARunWithNoInputDiesIntoTheReviveOfferThenTheGameOver) {
    engine::FakeJavaSdk sdk({"rux.ADS.ExApi", "rux.APP.ExApi", "rux.CFG.Api"});
    sdk.SetStaticField("rux.CFG.Api", "shield", "false");
    sdk.Returns("rux.ADS.ExApi", "ADTags", "[]");
    bot.drive = false;
    driving = true;
    ASSERT_TRUE(bot.Start(45, 10));  // no corner walls from level 41 on
    game::CarController& car = Car();
    auto& hud = PanelOf<game::GamePanel>(PanelType::GamePanel);
    auto& result = PanelOf<game::ResultPanel>(PanelType::ResultPanel);
    world.Run(2);  // the countdown: 3 x 0.55 s
    ASSERT_TRUE(car.isStart);
    EXPECT_EQ(car.continueTimes, 2);
    double t = 0;
    while (!car.isDie && t < 60)
        world.Run(0.1), t += 0.1;
    ASSERT_TRUE(car.isDie);
    world.Frame();
    EXPECT_TRUE(hud.ContinueShown());
    EXPECT_EQ(car.continueTimes, 1);
    EXPECT_EQ(result.shown(), game::ResultPanel::Shown::None);
    world.Run(3.1);
    EXPECT_FALSE(hud.ContinueShown());
    EXPECT_EQ(result.shown(), game::ResultPanel::Shown::Fail);
}

// The crash mode's first run leaves the road also where corner walls would catch a car left to
// itself (the early levels): one death, the revive offer taken (as on the desktop, where an ad
// pays at once and the command line lifts the ad shield), then driven to the finish.
class CrashFirst : public LevelRace, public testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        game::Rux::CFG::Api::setShield(false);
        LevelRace::SetUp();
    }
    void TearDown() override { game::Rux::CFG::Api::setShield(true); }
};

TEST_P(CrashFirst, TheCarDiesOnceIsRevivedAndFinishes) {
    const auto [level, carLevel] = GetParam();
    bot.crashFirst = true;
    bot.limit = 120;
    driving = true;
    ASSERT_TRUE(bot.Start(level, carLevel));
    for (int i = 0; i < 60 * 150 && !bot.Done(); ++i)
        world.Frame();
    const BotRace::Result& r = bot.result();
    EXPECT_EQ(r.outcome, BotRace::Outcome::Finished) << BotRace::Line(r, 0);
    EXPECT_EQ(r.revives, 1) << BotRace::Line(r, 0);
}

INSTANTIATE_TEST_SUITE_P(EarlyLevels, CrashFirst,
                         testing::Values(std::pair{2, 1}, std::pair{12, 50}, std::pair{20, 10}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return "Level" + std::to_string(info.param.first) + "Car" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
