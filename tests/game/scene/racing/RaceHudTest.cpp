#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/PayTryCarPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RaceExit.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultPanel.h"
#include "tests/game/scene/racing/SdkGameWorld.h"

namespace {

using game::BotRace;
using game::PanelType;
using game::ResultPanel;
using Shown = ResultPanel::Shown;

// A level race in the real game scene, started as the main screen's button does.
class RaceHud : public game_test::SdkGameWorld {
  protected:
    void SetUp() override {
        SdkGameWorld::SetUp();
        world.onInput = [this] { bot.Feed(); };
    }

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
    BotRace bot;
};

// The HUD fades in from a full-screen tint: the day's olive, or the night's own sky in a night
// race (the first race at a multiple of five after the start is at night).
TEST_F(RaceHud, TheFadeInStartsInTheRacesOwnSky) {
    bot.drive = false;
    for (const int level : {4, 5}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(bot.Start(level, 10));
        RunUntil([this] { return Hud().gameObject().activeSelf(); }, 3);
        ASSERT_TRUE(Hud().gameObject().activeSelf());
        const engine::Color tint = Hud().fadeImage->color();
        if (level == 5) {
            EXPECT_LT(tint.r + tint.g, tint.b) << "a night blue";
        } else {
            EXPECT_NEAR(tint.r, 175 / 255.0f, 1e-4f);
            EXPECT_NEAR(tint.b, 108 / 255.0f, 1e-4f);
        }
        EXPECT_EQ(tint.a, 1);
        world.Run(0.6);
        EXPECT_EQ(Hud().fadeImage->color().a, 0);
        game::race_exit::BackToMainScreen();
        world.Run(0.5);
    }
}

// Level race 2 shows its driving hints on the HUD; once the car is through the finish no hint
// is left to follow, so none stays over the finish shot.
TEST_F(RaceHud, NoHintStaysOnTheHudAfterTheFinish) {
    bot.followHints = true;
    ASSERT_TRUE(bot.Start(2, 10));
    bool hinted = false;
    RunUntil([&] {
        hinted = hinted || Hud().gameTipTxt->gameObject().activeInHierarchy();
        return Car().isFinish;
    });
    ASSERT_TRUE(Car().isFinish);
    EXPECT_TRUE(hinted);
    world.Run(1);
    EXPECT_FALSE(Hud().gameTipTxt->gameObject().activeInHierarchy());
    EXPECT_FALSE(Hud().leftTipImage->activeInHierarchy());
    EXPECT_FALSE(Hud().rightTipImage->activeInHierarchy());
}

// The digits show at 0, 0.55 and 1.1 s of the countdown and the car starts at 1.65 s, each in
// the frame its moment falls in (every moment here lies on a frame boundary).
TEST_F(RaceHud, TheCountdownShowsThreeTwoOneAndTheCarStartsAfterOnePointSixFiveSeconds) {
    bot.drive = false;
    ASSERT_TRUE(bot.Start(45, 10));
    struct Digit {
        std::string digit;
        double at;
    };
    std::vector<Digit> shown;
    double started = -1;
    RunUntil(
        [&] {
            const engine::Text& digit = *Hud().TimerTxt;
            const bool showing = Hud().gameObject().activeSelf() && digit.gameObject().activeSelf();
            if (showing && (shown.empty() || shown.back().digit != digit.text()))
                shown.push_back({digit.text(), engine::Time::time()});
            if (Car().isStart && started < 0) started = engine::Time::time();
            return started >= 0;
        },
        4);
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_GE(started, 0);
    const double begin = shown[0].at;
    const struct {
        const char* digit;
        double at;
    } expected[] = {{"3", 0}, {"2", 0.55}, {"1", 1.1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].digit, expected[i].digit);
        EXPECT_NEAR(shown[i].at - begin, expected[i].at, world.kFrame / 2) << expected[i].digit;
    }
    EXPECT_NEAR(started - begin, 1.65, world.kFrame / 2);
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

// Neither result sells five times a reward of 0: no purchase is asked for, the win stays.
TEST_F(RaceHud, NeitherResultSellsARewardOfNothing) {
    Profile().currentLevelID = 4000;  // no road row: the level race pays 0
    Result().ChallengeSuccess();
    ASSERT_EQ(Result().rewardDiamondNum, 0);
    Result().PayForReward();
    auto& ai =
        *game::UIManager::Instance().GetPanel<game::MultiResultPanel>(PanelType::MultiResultPanel);
    ai.ChallengeSuccess(4);
    ASSERT_EQ(ai.rewardDiamondNum, 0);
    ai.PayForReward();
    world.Frame();
    EXPECT_TRUE(sdk.CallsTo("rux.IAP.ExApi", "Purchase").empty());
    EXPECT_EQ(Result().shown(), Shown::Win);
    EXPECT_EQ(ai.shown(), game::MultiResultPanel::Shown::Win);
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

// The revive button's video mark shows exactly when the revive plays an ad: with one free
// revive held the first offer has none; the second, with none left, has it.
TEST_F(RaceHud, TheVideoMarkShowsExactlyWhenTheReviveTakesAnAd) {
    engine::PlayerPrefs::SetInt("FuHuoPackage", 1);
    DieInARace();
    EXPECT_FALSE(Hud().videoIcon->activeInHierarchy());
    EXPECT_EQ(Hud().fuHuoTimes->text(), "1");
    Hud().ContinueBtnClick();
    RunUntil([this] { return Car().isDie; });
    world.Frame();
    ASSERT_TRUE(Hud().ContinueShown());
    EXPECT_TRUE(Hud().videoIcon->activeInHierarchy());
    EXPECT_FALSE(Hud().fuHuo->activeSelf());
}

// The offer's fill runs down evenly over its 3 s: a quarter every 0.75 s.
TEST_F(RaceHud, TheOfferFillRunsDownEvenlyWithItsDigits) {
    DieInARace();
    const engine::Image& fill = *Hud().continueTimerImg;
    const float first = fill.fillAmount();
    EXPECT_NEAR(first, 1, 0.02);
    for (int quarter = 1; quarter <= 3; ++quarter) {
        world.Run(0.75);
        EXPECT_NEAR(fill.fillAmount(), first - 0.25f * quarter, 0.005) << quarter;
    }
    EXPECT_EQ(Hud().continueTimerTxt->text(), "1");
}

// A level race offers two revives at most: the third death goes straight to the fail result.
TEST_F(RaceHud, ALevelRaceOffersTwoRevivesAtMost) {
    engine::PlayerPrefs::SetInt("FuHuoPackage", 5);
    DieInARace();
    EXPECT_EQ(Car().continueTimes, 1);
    for (int offersLeft : {0, -1}) {
        Hud().ContinueBtnClick();
        ASSERT_FALSE(Car().isDie);
        RunUntil([this] { return Car().isDie; });
        ASSERT_TRUE(Car().isDie);
        world.Frame();
        if (offersLeft >= 0) {
            EXPECT_TRUE(Hud().ContinueShown());
            EXPECT_EQ(Car().continueTimes, offersLeft);
        } else {
            EXPECT_FALSE(Hud().ContinueShown());
            EXPECT_EQ(Car().continueTimes, 0);
            EXPECT_EQ(Result().shown(), Shown::Fail);
        }
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FuHuoPackage", 0), 3);
}

// The revive button casts its own ray at every release of the pointer: a release over it is the
// revive, one elsewhere is not; its pointer handlers only write to the log.
TEST_F(RaceHud, AReleaseOverTheReviveButtonIsTheReviveAndOneElsewhereIsNot) {
    engine::PlayerPrefs::SetInt("FuHuoPackage", 1);
    DieInARace();
    engine::GameObject& button = Hud().continueBtn->gameObject();
    std::string path = button.name();
    for (engine::Transform* t = button.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    engine::Vector2 on{0, 0};
    ASSERT_TRUE(world.events().ScreenPointOf(path, on)) << path;
    auto tapAt = [this](engine::Vector2 at) {
        world.onInput = [at] { engine::Input::FeedTap(at); };
        world.Frame();
        world.onInput = {};
    };
    engine::LogCapture log;
    tapAt({2, 2});
    EXPECT_TRUE(Hud().ContinueShown());
    EXPECT_FALSE(log.Contains("点击2"));
    tapAt(on);
    EXPECT_FALSE(Hud().ContinueShown());
    EXPECT_FALSE(Car().isDie);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FuHuoPackage", -1), 0);
    auto logged = [&log](std::string_view line) {
        for (const auto& l : log.Lines())
            if (l.text == line) return true;
        return false;
    };
    for (const char* line : {"点击", "抬起", "点击2", "ContinueBtn"})
        EXPECT_TRUE(logged(line)) << line;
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
    // 0.1 s later the paid try-car offer opens over the paused race; declined, the race goes on.
    // (The test driver would decline it at once; here the test does.)
    world.onInput = {};
    world.Run(0.2);
    auto* paid =
        game::UIManager::Instance().GetPanel<game::PayTryCarPanel>(PanelType::PayTryCarPanel);
    ASSERT_TRUE(paid && paid->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    paid->OnExit();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    world.onInput = [this] { bot.Feed(); };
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

// Level results ask the ad pacing with the level just played: below its first level nothing
// counts, then every second result from level 5 on shows an interstitial.
TEST_F(RaceHud, LevelResultsShowAPacedInterstitial) {
    auto interstitials = [this] { return sdk.CallsTo("rux.ADS.ExApi", "ShowNormal").size(); };
    const size_t before = interstitials();
    Profile().currentLevelID = 4;
    Result().ChallengeFail();
    Result().MainBtnClick();
    Profile().currentLevelID = 5;
    Result().ChallengeSuccess();
    Result().RewardBtnClick();
    EXPECT_EQ(interstitials(), before);
    Profile().currentLevelID = 5;
    Result().ChallengeFail();
    EXPECT_EQ(interstitials(), before + 1);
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

// The paid try-car offer pauses the game; a cancelled or failed purchase lets it run on under
// the still open offer; a paid one grants the ten tries and closes it.
TEST_F(RaceHud, APaidTryCarPurchaseThatFailsResumesTheGameUnderTheOffer) {
    world.onInput = {};
    game::UIManager::Instance().GetPanel(PanelType::PayTryCarPanel)->OnEnter();
    auto* paid =
        game::UIManager::Instance().GetPanel<game::PayTryCarPanel>(PanelType::PayTryCarPanel);
    ASSERT_TRUE(paid && paid->gameObject().activeSelf());
    game::GameController& hub = *game::GameController::Instance();
    for (const char* refusal : {"Cancel", "Failure"}) {
        paid->OnEnter();
        EXPECT_EQ(engine::Time::timeScale(), 0) << refusal;
        paid->PayForTryCar();
        Answer("rux.IAP.ExApi", "Purchase", refusal);
        EXPECT_EQ(engine::Time::timeScale(), 1) << refusal;
        EXPECT_TRUE(paid->gameObject().activeSelf()) << refusal;
        EXPECT_EQ(hub.normalTryTimes, 0) << refusal;
    }
    paid->PayForTryCar();
    Answer("rux.IAP.ExApi", "Purchase", "Reward");
    EXPECT_EQ(hub.normalTryTimes, 10);
    world.Run(0.5);
    EXPECT_FALSE(paid->gameObject().activeSelf());
}
