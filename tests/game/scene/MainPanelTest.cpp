#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/racing/hub/GameController.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

class Screen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(w.Start());
        w.Run(0.5);
        main = &w.Main();
        profile = game::GameData::Instance();
        hub = game::GameController::Instance();
    }
    GameWorld w;
    game::MainPanel* main = nullptr;
    game::GameData* profile = nullptr;
    game::GameController* hub = nullptr;
};

TEST_F(Screen, QuickBuyFollowsTheCoinsAndAFullGridPaysNothing) {
    profile->coinNum = 150;  // below the price of 200
    main->UpdateCoin(profile->coinNum);
    EXPECT_FALSE(main->buyCatrItem->interactable());
    profile->coinNum = 200;  // the change that reaches the price enables it
    main->UpdateCoin(profile->coinNum);
    EXPECT_TRUE(main->buyCatrItem->interactable());

    game::SlotPanel* grid = game::SlotPanel::Instance();
    for (auto& slot : grid->slotList)
        if (slot->GetItemId() < 0)
            slot->CreateCarItem(game::SlotManager::Instance()->GetCarItemById(1));
    ASSERT_FALSE(grid->IsHaveEmptySlot());
    ASSERT_TRUE(w.Click("Bottom/BuyCarBtn"));
    EXPECT_DOUBLE_EQ(profile->coinNum, 200);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CarBuyCount1", 0), 0);
}

TEST_F(Screen, TheClockShowsTheX2BoostAndItsEnd) {
    const int64_t now = game::GameData::NowTicks();
    engine::PlayerPrefs::SetString("up2RateSpeedTarget",
                                   std::to_string(now + 150 * engine::TimeSpan::kTicksPerSecond));
    w.Run(1.05);
    // Shown at the clock's refresh, within the second after the end was set.
    const std::string running = w.TextOf("TopBar/SpeedTime");
    EXPECT_TRUE(running == "02:29" || running == "02:30") << running;
    // Ended: "x2" again, and the income is announced anew every second.
    engine::PlayerPrefs::SetString("up2RateSpeedTarget",
                                   std::to_string(now - engine::TimeSpan::kTicksPerSecond));
    main->coinSpeedTxt->setText("stale");
    w.Run(1.05);
    EXPECT_EQ(w.TextOf("TopBar/SpeedTime"), "x2");
    EXPECT_EQ(w.TextOf("TopBar/CoinSpeedTxt"), "2/秒");
}

TEST_F(Screen, TryCarFaceAndCritMachine) {
    hub->normalTryTimes = 4;
    hub->normalTryCarItem = game::SlotManager::Instance()->GetCarItemById(12);
    main->UpdateTryCarState();
    EXPECT_TRUE(w.ActiveSelf("Bottom/StartBtn/Try"));
    EXPECT_FALSE(w.ActiveSelf("Bottom/StartBtn/Normal"));
    EXPECT_EQ(w.TextOf("Bottom/StartBtn/Try/TryTxt"), "试用中\n<size=25>剩余次数4</size>");
    engine::Vector2 size = main->startTryImg->rectTransform()->sizeDelta();
    EXPECT_FLOAT_EQ(size.x, 110);
    const engine::Vector2 native = main->startTryImg->sprite()->size();
    EXPECT_FLOAT_EQ(size.y, 110 * native.y / native.x);
    hub->normalTryTimes = 3;
    main->UpdateTryCarState();
    EXPECT_EQ(main->startTryImg->rectTransform()->sizeDelta(), size);
    hub->normalTryTimes = 0;
    main->UpdateTryCarState();
    EXPECT_TRUE(w.ActiveSelf("Bottom/StartBtn/Normal"));
    EXPECT_FALSE(w.ActiveSelf("Bottom/StartBtn/Try"));

    game::Slot::goldNum = 2;
    game::Slot::basevalue = 40;
    main->UpdateCritState();
    EXPECT_TRUE(w.ActiveSelf("CritGold/Charged"));
    EXPECT_EQ(w.TextOf("CritGold/Charged/CritTimes"), "2次");
    EXPECT_FLOAT_EQ(main->critRateImg->fillAmount(), 0.4f);
    game::Slot::goldNum = 0;
    main->UpdateCritRateState();
    EXPECT_TRUE(w.ActiveSelf("CritGold/Empty"));
    EXPECT_FALSE(w.ActiveSelf("CritGold/Charged"));
}

TEST_F(Screen, ChallengeTicketsRefillOnANewDayAndNoTicketOpensTheirPanel) {
    profile->currentLevelID = 30;
    profile->challengTimes = 1;
    profile->challengTimeStr = "2020,1,1";
    main->UpdateChallenge();
    EXPECT_EQ(w.TextOf("Bottom/ChallengeBtn/Open/DistanceTxt"), "0m(3)");
    EXPECT_EQ(engine::PlayerPrefs::GetString("ChallengDayTime", ""), profile->challengTimeStr);

    profile->challengTimes = 0;  // the same day: no refill
    main->UpdateChallenge();
    engine::LogCapture log;
    ASSERT_TRUE(w.Click("Bottom/ChallengeBtn"));
    EXPECT_EQ(hub->gameModel, game::GameModel::normal);
    EXPECT_TRUE(log.Contains("BuyClgTimesPanel"));
    EXPECT_EQ(main->mainCG->alpha(), 1);
}

}  // namespace
