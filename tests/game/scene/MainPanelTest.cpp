/*
 * Drives the main screen inside a running game world and reads texts, active objects and button
 * states back. Tests that set profile, hub or slot fields directly call the panel's matching
 * update method before they look. The boost end takes another path: it is written to PlayerPrefs
 * and picked up by the panel as the world runs. The last test restarts the world to see how a
 * stored value is loaded.
 */
#include <gtest/gtest.h>

#include <limits>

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
#include "tests/support/Profiles.h"
#include "tests/support/StoredValue.h"

namespace {

using game_test::GameWorld;

// gtest builds a new fixture for each test, so each starts its own world. The three pointers are
// fetched once that world runs; after a Close and Start they have to be fetched again, as the last
// test does through Instance().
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
    // Filling just the empty slots, those with a negative item id, leaves the grid full while the
    // coins cover the price, so the grid alone can stop the purchase.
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
    // 150 s is 02:30; once a fraction of a second has passed, the truncated remainder is 149 s, or
    // 02:29.
    EXPECT_TRUE(running == "02:29" || running == "02:30") << running;
    // Ended: "x2" again, and the income is announced anew every second.
    engine::PlayerPrefs::SetString("up2RateSpeedTarget",
                                   std::to_string(now - engine::TimeSpan::kTicksPerSecond));
    // A marker text: the income can only read right below if the panel writes it again.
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
    // A second refresh must give the same size, so the scaling may not build up on an already
    // scaled picture.
    hub->normalTryTimes = 3;
    main->UpdateTryCarState();
    EXPECT_EQ(main->startTryImg->rectTransform()->sizeDelta(), size);
    // normalTryCarItem stays set, so the count of 0 alone has to bring the normal face back.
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
    // The rate update on its own must also swap the charged face for the empty one once goldNum is
    // 0.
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
    // Capturing has to begin before the click, since the opened panel is recognised by its name in
    // the log.
    engine::LogCapture log;
    ASSERT_TRUE(w.Click("Bottom/ChallengeBtn"));
    EXPECT_EQ(hub->gameModel, game::GameModel::normal);
    EXPECT_TRUE(log.Contains("BuyClgTimesPanel"));
    EXPECT_EQ(main->mainCG->alpha(), 1);
}

// The best distance of the endless run is one number whatever its kind: an integer is shown and
// outlives a shorter run; a value that is no distance is kept aside, and the next run's distance
// is the new best.
TEST_F(Screen, TheBestDistanceReadsAsAnyNumberAndADamagedOneMakesWayForTheNext) {
    struct Case {
        zorvan_test::StoredValue stored;
        // Compared as a prefix, so 1.20km may be followed by the ticket count.
        const char* shown;
        float afterRun;  // stored after a run of 400 m
        bool kept;
    } cases[] = {
        {500, "500m(3)", 500, false},
        {"1200", "1.20km", 1200, false},
        {std::numeric_limits<float>::infinity(), "0m(3)", 400, true},
        {"x", "0m(3)", 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zorvan_test::Describe(c.stored));
        // SetUp has already started a world; it is closed first so that the next start loads the
        // edited store.
        w.Close();
        std::string stored;
        ASSERT_TRUE(zorvan_test::PrepareReturningPlayerWith(w.profileFolder(), [&](auto& store) {
            // Removes the copy an earlier case set aside, which could otherwise pass for this
            // one's.
            store.DeleteKey("ChallengDistance.damaged");
            store.SetInt("levelId", 30);
            zorvan_test::Put(store, "ChallengDistance", c.stored);
            stored = store.ValueText("ChallengDistance");
        }));
        ASSERT_TRUE(w.Start());
        w.Run(0.5);
        EXPECT_EQ(w.TextOf("Bottom/ChallengeBtn/Open/DistanceTxt").rfind(c.shown, 0), 0u)
            << w.TextOf("Bottom/ChallengeBtn/Open/DistanceTxt");
        // Stands in for a run of 400 m. The larger distance is kept, so 500 stays, while a stored
        // infinity has to be dropped first, as 400 would never beat it.
        game::GameData::Instance()->roadLength = 400;
        game::GameData::Instance()->SaveData();
        EXPECT_EQ(engine::PlayerPrefs::GetFloat("ChallengDistance", -1), c.afterRun);
        EXPECT_EQ(engine::PlayerPrefs::GetString("ChallengDistance.damaged", "<none>"),
                  c.kept ? stored : "<none>");
    }
}

}  // namespace
