#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/main/MainPanelRules.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::Decimal;
using engine::PlayerPrefs;
using game::PanelType;
namespace keys = game::profile_keys;

class ChallengeResult : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Start());
        world.onInput = [this] {
            if (driving) bot.Feed();
        };
        world.Frame();
    }

    game::ClgResultPanel& Result() {
        return *game::UIManager::Instance().GetPanel<game::ClgResultPanel>(
            PanelType::ClgResultPanel);
    }
    game::GamePanel& Hud() {
        return *game::UIManager::Instance().GetPanel<game::GamePanel>(PanelType::GamePanel);
    }
    game::EndLessMapCreater& Streamer() { return *game::EndLessMapCreater::Instance(); }
    game::GameData& Profile() { return *game::GameData::Instance(); }
    // A run that ended after `metres` with these pickups.
    void EndRun(float metres, int diamonds, int coins) {
        Streamer().getDiamond = Decimal(diamonds);
        Streamer().getCoin = Decimal(coins);
        Hud().roadLength = metres;
        Result().ChallengeEnd();
    }
    double StoredCoins() {
        return game::profile_text::ParseCoin(PlayerPrefs::GetString(keys::kCoin)).value_or(-1);
    }
    Decimal StoredDiamonds() {
        return game::profile_text::ParseUserRecord(PlayerPrefs::GetString(keys::kUserData))
            .diamonds;
    }

    game_test::GameWorld world;
    game::BotRace bot;
    bool driving = false;
};

TEST_F(ChallengeResult, ShowsTheDistanceAndKeepsTheBestOne) {
    PlayerPrefs::SetFloat(keys::kChallengDistance, 2000);
    struct Case {
        float metres;
        const char* shown;
        float best;
    };
    for (const Case c :
         {Case{850.4f, "850m", 2000}, Case{1500, "1.50km", 2000}, Case{2500, "2.50km", 2500}}) {
        EndRun(c.metres, 0, 0);
        EXPECT_EQ(Result().lengthTxt->text(), c.shown);
        EXPECT_FLOAT_EQ(Profile().roadLength, c.metres);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::kChallengDistance, 0), c.best) << c.shown;
        Result().RewardBtnClick();
    }
}

TEST_F(ChallengeResult, PaysThePickupsOnceCollectedOrTwiceAfterTheAd) {
    for (const bool ad : {false, true}) {
        const double coins = Profile().coinNum;
        const Decimal diamonds = Profile().diamondsNum;
        EndRun(100, 3, 400);
        EXPECT_EQ(Result().coinTxt->text(), "400");
        EXPECT_EQ(Result().diamondTxt->text(), "3");
        ASSERT_TRUE(Result().doubleBtn->gameObject().activeSelf());
        if (ad) {
            Result().DoubleBtnClick();  // the desktop's rewarded ad pays at once
        } else {
            Result().RewardBtnClick();
        }
        const int times = ad ? 2 : 1;
        EXPECT_DOUBLE_EQ(Profile().coinNum, coins + 400 * times);
        EXPECT_EQ(Profile().diamondsNum, diamonds + Decimal(3 * times));
        // Stored in the same step, before any autosave.
        EXPECT_DOUBLE_EQ(StoredCoins(), Profile().coinNum);
        EXPECT_EQ(StoredDiamonds(), Profile().diamondsNum);
        EXPECT_FALSE(Result().gameObject().activeSelf());
        // A second press, or a late ad answer, pays nothing.
        Result().RewardBtnClick();
        Result().DoubleBtnClick();
        EXPECT_DOUBLE_EQ(Profile().coinNum, coins + 400 * times);
    }
}

TEST_F(ChallengeResult, TheAdButtonShowsOnlyWithSomethingToDouble) {
    EndRun(100, 0, 0);
    EXPECT_FALSE(Result().doubleBtn->gameObject().activeSelf());
    Result().RewardBtnClick();
    EndRun(100, 1, 0);
    EXPECT_TRUE(Result().doubleBtn->gameObject().activeSelf());
}

TEST_F(ChallengeResult, ReadsItsOnlineParametersOnItsFirstFrame) {
    EndRun(100, 0, 0);
    world.Frame();
    // The shipped configuration's values.
    EXPECT_EQ(Result().startLevel, 5);
    EXPECT_EQ(Result().interval, 2);
}

// Both of the car's colliders may enter a pickup's trigger in the same step.
TEST_F(ChallengeResult, APickupEnteredTwiceCountsOnce) {
    game::CarController& car =
        *game::GameController::Instance()->gameCarParent->GetComponent<game::CarController>();
    car.gameModel = game::GameModel::Infinite;
    Profile().coinSpeed = Decimal(4);
    Streamer().getCoin = Streamer().getDiamond = Decimal(0);
    for (const char* path : {"Pickups/Coin", "Pickups/Diamond"}) {
        engine::GameObject* pickup = engine::Instantiate(world.scene(), path);
        ASSERT_NE(pickup, nullptr) << path;
        auto* trigger = pickup->GetComponent<engine::BoxCollider>();
        car.OnTriggerEnter(*trigger);
        car.OnTriggerEnter(*trigger);
    }
    EXPECT_EQ(Streamer().getCoin, Decimal(200));  // 50 x the income per second
    EXPECT_EQ(Streamer().getDiamond, Decimal(1));
}

// The bot opens the challenge as its button does: a level race below 30 is raised to 30 for
// it, one past 30 is kept.
TEST_F(ChallengeResult, TheBotsChallengeKeepsALevelRacePastThirty) {
    for (const auto& [before, after] : {std::pair{52, 52}, std::pair{10, 30}}) {
        Profile().currentLevelID = before;
        Profile().challengTimes = 1;
        game::BotRace run;
        run.endless = true;
        ASSERT_TRUE(run.Start(1, 50));
        world.onInput = [&run] { run.Feed(); };
        world.Run(0.1);
        world.onInput = nullptr;
        EXPECT_EQ(game::GameController::Instance()->gameModel, game::GameModel::Infinite);
        EXPECT_EQ(Profile().currentLevelID, after) << before;
        game::UIManager::Instance().GetPanel<game::MainPanel>(PanelType::MainPanel)->StartGame();
    }
}

// A run left to itself: the car leaves the road at the first corner and dies in a physics step,
// after the HUD last took its distance. On these roads (the draws' seed) with these cars the
// car passes a whole metre in that last step (173.x to 174 m, 153.x to 154 m). The card, the
// stored best and the main screen's button show the figure the HUD shows at the death, and
// that figure stays.
TEST_F(ChallengeResult, TheCardAndTheButtonShowTheDistanceTheHudShowsAtTheDeath) {
    auto& main = *game::UIManager::Instance().GetPanel<game::MainPanel>(PanelType::MainPanel);
    for (const auto& [seed, car] : {std::pair{6, 10}, std::pair{3, 1}}) {
        SCOPED_TRACE(seed);
        engine::Random::Shared().Seed(seed);
        PlayerPrefs::SetFloat(keys::kChallengDistance, 0);
        Profile().roadLength = 0;
        Profile().challengTimes = 1;
        game::BotRace run;
        run.endless = true;
        run.drive = false;
        ASSERT_TRUE(run.Start(30, car));
        world.onInput = [&run] { run.Feed(); };
        for (double t = 0; !Result().rewardOpen() && t < 30; t += world.kFrame)
            world.Frame();
        ASSERT_TRUE(Result().rewardOpen());
        const std::string shown = Hud().grogressTxt->text();
        world.Run(0.5);
        world.onInput = nullptr;
        EXPECT_EQ(Hud().grogressTxt->text(), shown);
        EXPECT_EQ(Result().lengthTxt->text(), shown);
        EXPECT_EQ(
            game::MyExtension::DistanceToString(PlayerPrefs::GetFloat(keys::kChallengDistance, 0)),
            shown);
        Result().RewardBtnClick();
        world.Frame();
        EXPECT_EQ(main.challengDistanceTxt->text(),
                  game::main_screen::ChallengeText(shown, Profile().challengTimes));
    }
}

// The whole challenge as a player meets it: from the main screen at level race 30 with one
// ticket, driven by the bot over several units, then left to crash into the result.
TEST_F(ChallengeResult, ARunFromTheMainScreenEndsOnTheResultAndLeavesTheRoadUntilTheNextRace) {
    Profile().challengTimes = 1;
    bot.endless = true;
    ASSERT_TRUE(bot.Start(30, 50));
    driving = true;
    world.Run(0.1);
    auto& main = *game::UIManager::Instance().GetPanel<game::MainPanel>(PanelType::MainPanel);
    EXPECT_EQ(Profile().challengTimes, 0);  // the bot's ticket was taken
    EXPECT_EQ(game::GameController::Instance()->gameModel, game::GameModel::Infinite);
    ASSERT_EQ(Streamer().mapRoot.size(), 3u);
    world.Run(90);
    ASSERT_FALSE(bot.Done()) << "the bot crashed";
    EXPECT_GE(Streamer().passes(), 2);
    EXPECT_EQ(Streamer().mapRoot.size(), 4u);
    EXPECT_GT(Hud().roadLength, 1000);

    // Hands off: the car runs off at the next turn; the run ends on its result.
    bot.drive = false;
    double t = 0;
    while (!Result().rewardOpen() && t < 30)
        world.Run(0.1), t += 0.1;
    ASSERT_TRUE(Result().rewardOpen());
    EXPECT_EQ(Result().lengthTxt->text(),
              game::MyExtension::DistanceToString(Profile().roadLength));
    EXPECT_EQ(Result().rewardCoinNum, Streamer().getCoin);
    driving = false;
    Result().RewardBtnClick();
    world.Frame();
    EXPECT_TRUE(main.gameObject().activeSelf());
    EXPECT_FALSE(Streamer().mapRoot.empty()) << "the road stays until the next race";
    main.StartGame();
    EXPECT_TRUE(Streamer().mapRoot.empty());
}

}  // namespace
