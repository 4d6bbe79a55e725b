#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/java/FakeJavaSdk.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/MainPanel.h"
#include "game/platform/JsonText.h"
#include "game/platform/QvAdManager.h"
#include "game/platform/RuxCallbackManager.h"
#include "game/racing/BotRace.h"
#include "game/racing/CarController.h"
#include "game/racing/GameController.h"
#include "game/racing/GamePanel.h"
#include "game/racing/MultiResultPanel.h"
#include "game/racing/ResultPanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::BotRace;
using game::PanelType;
using game::ResultPanel;
using Shown = ResultPanel::Shown;

// A level race in the real game scene, started as the main screen's button does, with a fake
// SDK whose rewarded ads the test answers.
class RaceHud : public testing::Test {
  protected:
    void SetUp() override {
        sdk.SetStaticField("rux.CFG.Api", "shield", "false");
        sdk.Returns("rux.ADS.ExApi", "ADTags", "[]");
        ASSERT_TRUE(world.Start());
        world.onInput = [this] { bot.Feed(); };
    }
    void TearDown() override { engine::Time::setTimeScale(1); }

    game::CarController& Car() {
        return *game::GameController::Instance()
                    ->gameCarParent->GetComponent<game::CarController>();
    }
    game::GamePanel& Hud() {
        return *game::UIManager::Instance().GetPanel<game::GamePanel>(PanelType::GamePanel);
    }
    ResultPanel& Result() {
        return *game::UIManager::Instance().GetPanel<ResultPanel>(PanelType::ResultPanel);
    }
    game::GameData& Profile() { return *game::GameData::Instance(); }
    double Diamonds() { return Profile().diamondsNum.ToDouble(); }
    void RunUntil(const std::function<bool()>& done, double limit = 90) {
        for (double t = 0; !done() && t < limit; t += world.kFrame)
            world.Frame();
    }
    // A race left to itself on a road without corner walls: the car runs off the first corner.
    void DieInARace() {
        bot.drive = false;
        ASSERT_TRUE(bot.Start(45, 10));
        RunUntil([this] { return Car().isDie; });
        ASSERT_TRUE(Car().isDie);
        world.Frame();
        ASSERT_TRUE(Hud().ContinueShown());
    }
    // The SDK's answer to the last rewarded video asked for, delivered in the next frame.
    void AnswerAd(std::string_view event) { Answer("rux.ADS.ExApi", "ShowReward", event); }
    void Answer(const char* javaClass, const char* method, std::string_view event) {
        auto calls = sdk.CallsTo(javaClass, method);
        ASSERT_FALSE(calls.empty());
        const std::string cbi =
            game::platform::ParseJson(calls.back().json()).at("cbi").get<std::string>();
        engine::FakeJavaSdk::Send(std::string(game::Rux::CallbackManager::kObjectName),
                                  std::string(game::Rux::CallbackManager::kMethod),
                                  cbi + "|" + std::string(event) + "|");
        world.Frame();
    }

    engine::FakeJavaSdk sdk{
        {"rux.ADS.ExApi", "rux.APP.ExApi", "rux.CFG.Api", "rux.GSA.ExApi", "rux.IAP.ExApi"}};
    game_test::GameWorld world;
    BotRace bot;
};

TEST_F(RaceHud, TheCountdownShowsThreeTwoOneAndTheCarStartsAfterOnePointSixFiveSeconds) {
    bot.drive = false;
    ASSERT_TRUE(bot.Start(45, 10));
    RunUntil([this] { return Hud().gameObject().activeSelf(); }, 2);
    ASSERT_TRUE(Hud().gameObject().activeSelf());
    const double opened = engine::Time::time();
    std::vector<std::string> digits;
    RunUntil(
        [&] {
            const std::string& d = Hud().TimerTxt->text();
            if (Hud().TimerTxt->gameObject().activeSelf() && (digits.empty() || digits.back() != d))
                digits.push_back(d);
            return Car().isStart;
        },
        3);
    ASSERT_TRUE(Car().isStart);
    // Both moments are seen at the end of their frames.
    EXPECT_NEAR(engine::Time::time() - opened, 1.65, 3.5 * world.kFrame);
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(Hud().TimerTxt->gameObject().activeSelf());
    world.Frame();
    EXPECT_EQ(Hud().grogressTxt->text(), "0%");
}

// The bot's win: "100%" at the finish, the result with the road row's diamonds 3.5 s later,
// one collect paying them once, and the main screen back with the next level.
TEST_F(RaceHud, AWinShowsOneHundredPercentThenPaysTheRowOnceOnCollect) {
    ASSERT_TRUE(bot.Start(1, 50));
    RunUntil([this] { return Car().isFinish; });
    ASSERT_TRUE(Car().isFinish);
    world.Frame();
    EXPECT_EQ(Hud().grogressTxt->text(), "100%");
    RunUntil([this] { return Result().shown() == Shown::Win; }, 5);
    ASSERT_EQ(Result().shown(), Shown::Win);
    const int row = game::Table<game::roadData>::Find(1)->diamonds;
    EXPECT_EQ(Result().rewardDiamondNum, row);
    EXPECT_EQ(Result().rewardDiamondTxt->text(), "x" + std::to_string(row));
    EXPECT_EQ(Result().levelTxt->text(), "1");
    EXPECT_EQ(Profile().currentLevelID, 2);
    EXPECT_FALSE(Result().mainBtn->gameObject().activeSelf());

    const double before = Diamonds();
    Result().RewardBtnClick();
    Result().RewardBtnClick();  // a second press pays nothing
    Result().PayForReward();
    EXPECT_EQ(Diamonds(), before + row);
    EXPECT_FALSE(Result().gameObject().activeSelf());
    EXPECT_FALSE(Hud().gameObject().activeSelf());
    EXPECT_TRUE(world.Main().gameObject().activeSelf());
}

TEST_F(RaceHud, TheLastLevelStaysTheLastAndARowlessLevelPaysXZero) {
    Profile().currentLevelID = ResultPanel::kLastLevel;
    Result().ChallengeSuccess();
    EXPECT_EQ(Profile().currentLevelID, ResultPanel::kLastLevel);
    Result().MainBtnClick();

    Profile().currentLevelID = 4000;  // no road row
    Result().ChallengeSuccess();
    EXPECT_EQ(Result().rewardDiamondTxt->text(), "x0");
    const double before = Diamonds();
    Result().RewardBtnClick();
    EXPECT_EQ(Diamonds(), before);
}

// A win takes a try and ends the failure streak; a fail takes a try without counting; fails
// without a try car count.
TEST_F(RaceHud, TryCarCountersAfterAWinAndAFail) {
    game::GameController& hub = *game::GameController::Instance();
    hub.normalTryTimes = 4;
    hub.normalFailTimes = 2;
    Result().ChallengeSuccess();
    EXPECT_EQ(hub.normalTryTimes, 3);
    EXPECT_EQ(hub.normalFailTimes, 0);
    Result().RewardBtnClick();
    Result().ChallengeFail();
    EXPECT_EQ(hub.normalTryTimes, 2);
    EXPECT_EQ(hub.normalFailTimes, 0);
    EXPECT_TRUE(Result().mainBtn->gameObject().activeSelf());
    Result().MainBtnClick();
    hub.normalTryTimes = 0;
    const int level = Profile().currentLevelID;
    Result().ChallengeFail();
    EXPECT_EQ(hub.normalFailTimes, 1);
    EXPECT_EQ(Profile().currentLevelID, level);
}

// A bought reward pays five times; a later press or ad pays nothing more.
TEST_F(RaceHud, APurchasePaysFiveTimesOnce) {
    Result().ChallengeSuccess();
    const int n = Result().rewardDiamondNum;
    ASSERT_GT(n, 0);
    const double before = Diamonds();
    Result().PayForReward();
    Answer("rux.IAP.ExApi", "Purchase", "Reward");
    EXPECT_EQ(Diamonds(), before + 5.0 * n);
    EXPECT_FALSE(Result().gameObject().activeSelf());
    Answer("rux.IAP.ExApi", "Purchase", "Reward");  // a late repeated answer
    EXPECT_EQ(Diamonds(), before + 5.0 * n);
}

TEST_F(RaceHud, AFreeReviveWithOneLeftStoresZeroAndRunsTheCountdownAgain) {
    engine::PlayerPrefs::SetInt("FuHuoPackage", 1);
    DieInARace();
    const double diamonds = Diamonds();
    Hud().ContinueBtnClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FuHuoPackage", -1), 0);
    EXPECT_FALSE(Hud().fuHuo->activeSelf());
    EXPECT_FALSE(Hud().ContinueShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_FALSE(Car().isDie);
    EXPECT_FALSE(Car().isStart);  // the countdown again before the car moves
    world.Run(1.7);
    EXPECT_TRUE(Car().isStart);
    world.Run(3.5);  // the offer that was taken never runs out
    EXPECT_EQ(Result().shown(), Shown::None);
}

TEST_F(RaceHud, AnAdReviveAddsExactlyThreeDiamonds) {
    DieInARace();
    const double diamonds = Diamonds();
    Hud().ContinueBtnClick();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    AnswerAd("Reward");
    AnswerAd("Reward");  // a repeated answer pays nothing more
    AnswerAd("Close");
    EXPECT_EQ(Diamonds(), diamonds + 3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Hud().ContinueShown());
    EXPECT_TRUE(Hud().videoIcon->activeSelf());
    world.Run(1.8);
    EXPECT_TRUE(Car().isStart);
}

TEST_F(RaceHud, AFailedAdPaysNothingAndTheOfferStillRunsOutIntoTheLevelFail) {
    DieInARace();
    const double diamonds = Diamonds();
    Hud().ContinueBtnClick();
    AnswerAd("NoAds");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Hud().ContinueShown());
    world.Run(3.1);
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_FALSE(Hud().gameObject().activeSelf());
    EXPECT_EQ(Result().shown(), Shown::Fail);
}

// With ads switched off nothing answers: the game is not left frozen and the offer runs on.
TEST_F(RaceHud, WithAdsOffTheReviveButtonLeavesTheClockRunning) {
    DieInARace();
    game::QvAdManager::Instance()->isOpenAd = false;
    Hud().ContinueBtnClick();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Hud().ContinueShown());
    world.Run(3.1);
    EXPECT_EQ(Result().shown(), Shown::Fail);
}

// The offer that runs out routes by the hub's mode.
TEST_F(RaceHud, AnOfferRunningOutInARaceAgainstAiCarsOpensTheirFail) {
    DieInARace();
    game::GameController::Instance()->gameModel = game::GameModel::Multiplayer;
    world.Run(3.1);
    EXPECT_EQ(Result().shown(), Shown::None);
    auto* multi =
        game::UIManager::Instance().GetPanel<game::MultiResultPanel>(PanelType::MultiResultPanel);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->shown(), game::MultiResultPanel::Shown::Fail);
}

// Leaving the HUD mid-countdown stops it: no late start reaches the car.
TEST_F(RaceHud, LeavingTheHudStopsTheCountdown) {
    bot.drive = false;
    ASSERT_TRUE(bot.Start(45, 10));
    RunUntil([this] { return Hud().gameObject().activeSelf(); }, 2);
    world.Run(0.5);
    Hud().OnExit();
    world.Run(2);
    EXPECT_FALSE(Car().isStart);
}

}  // namespace
