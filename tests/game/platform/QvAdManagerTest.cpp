/*
 * Checks the ad service from request to answer: which SDK call a show method makes, and which of
 * the caller's handlers runs when the Java side replies. The fixture records handlers, mission
 * events and timers as text in the order they occur, and a timer fires only when a test calls its
 * stored handler. Two settings steer the incentive cases: isOpenAd, and IncentPercent, where 0
 * leads to an interstitial and the value left from creation to a rewarded video. Analytics and
 * reyun reports are checked from the recorded SDK calls as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/ReyunManager.h"
#include "game/platform/services/Seams.h"

namespace game::testing {
namespace {

using engine::FakeJavaSdk;
using ::testing::ElementsAre;

// The scene objects of the ad service, the core services it calls recorded.
class QvAdManagerTest : public PlatformTest {
  protected:
    QvAdManagerTest() {
        ads = &scene.CreateObject("QvAdManager").AddComponent<QvAdManager>();
        pacing = &scene.CreateObject("Scripts").AddComponent<InsertAbtControl>();
        platform::Core().dispatchEvent = [this](const std::string& name, int value) {
            events.push_back(name + " " + std::to_string(value));
        };
        platform::Core().addDelayTimer = [this](const std::string& name, float seconds,
                                                std::function<void()> handler) {
            // to_string prints 0.2 as 0.200000, and the first three characters keep "0.2". The
            // handler is stored instead of run, so the test chooses the moment.
            timers.push_back(name + " " + std::to_string(seconds).substr(0, 3));
            timerHandlers.push_back(std::move(handler));
        };
    }
    void Incent(bool forceExtra = true) {
        ads->ShowIncent([this] { ran.push_back("reward"); }, [this] { ran.push_back("fail"); },
                        forceExtra);
    }

    QvAdManager* ads = nullptr;
    InsertAbtControl* pacing = nullptr;
    std::vector<std::string> ran, events, timers;
    std::vector<std::function<void()>> timerHandlers;
};

TEST_F(QvAdManagerTest, InstanceIsSetAtCreation) {
    EXPECT_EQ(QvAdManager::Instance(), ads);
}

// The coin burst plays the click and the scene's particles; without particles only the click.
TEST_F(QvAdManagerTest, PlayerCoinEffectClicksAndBurstsTheCoins) {
    std::vector<std::string> sounds;
    platform::Core().playSoundUI = [&](const std::string& clip) { sounds.push_back(clip); };
    ads->PlayerCoinEffect();
    EXPECT_THAT(sounds, ElementsAre("umenucl01"));
    engine::GameObject& burst = scene.CreateObject("CoinEffect");
    // The object stays inactive until playOnAwake is off; otherwise waking it could start the
    // particles, and the burst could not be credited to the second call.
    burst.SetActive(false);
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    burst.SetActive(true);
    ads->coinEffect = &particles;
    EXPECT_FALSE(particles.isPlaying());
    ads->PlayerCoinEffect();
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(sounds.size(), 2u);
}

// The cross-promotion wait runs 3 s of game time and changes nothing; a second call restarts it.
TEST_F(QvAdManagerTest, TheCrossPromotionWaitEndsAfterThreeSeconds) {
    engine::ManualClock clock;
    engine::FrameLoop loop(scene, clock);
    // Counts routines by owner and name, so a restart that left the old wait running would show as
    // 2.
    auto waiting = [&] { return scene.routines().CountRunning(ads, "HuTuiWaitTime"); };
    ads->WaitTimeToActiveHuTui();
    EXPECT_EQ(waiting(), 1u);
    // 120 frames at 1/60 s are 2 s; the next call then begins a fresh 3 s wait. 150 frames later
    // 2.5 s of it have gone, and 40 more bring it to about 3.17 s, past the end.
    for (int i = 0; i < 120; ++i)
        loop.StepManual(clock, 1.0 / 60);
    ads->WaitTimeToActiveHuTui();
    EXPECT_EQ(waiting(), 1u);
    for (int i = 0; i < 150; ++i)
        loop.StepManual(clock, 1.0 / 60);
    EXPECT_EQ(waiting(), 1u);  // 4.5 s after the first call, 2.5 s after the second
    for (int i = 0; i < 40; ++i)
        loop.StepManual(clock, 1.0 / 60);
    EXPECT_EQ(waiting(), 0u);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(QvAdManagerTest, AdSwitchOffRunsNoHandlerButClosesTheBanner) {
    FakeJavaSdk sdk(SdkClasses());
    ads->isOpenAd = false;
    Incent();
    ads->ShowBanner();
    ads->ShowInsert();
    // Delivers anything queued, so empty lists mean that no handler ran, not that one is still
    // waiting.
    Pump();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(events.empty());
    // Three requests lead to a single banner removal and to no ad of any kind.
    EXPECT_EQ(sdk.CallsTo("rux.ADS.ExApi", "RemoveBanner").size(), 1u);
    EXPECT_TRUE(sdk.CallsTo("rux.ADS.ExApi", "ShowBanner").empty());
    EXPECT_TRUE(sdk.CallsTo("rux.ADS.ExApi", "ShowNormal").empty());
    EXPECT_TRUE(sdk.CallsTo("rux.ADS.ExApi", "ShowReward").empty());
}

TEST_F(QvAdManagerTest, AdSwitchOffWithoutSdkRunsNoHandler) {
    // isOpenAd keeps its value from creation, which is off: with it on, the same call without an
    // SDK pays at once.
    Incent();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.Contains("关闭横幅"));
}

TEST_F(QvAdManagerTest, RewardedVideoPaysOnceFromItsAnswer) {
    FakeJavaSdk sdk(SdkClasses());
    sdk.Returns("rux.APP.ExApi", "Channel", "oppo");
    ads->isOpenAd = true;
    // Time is stopped beforehand so that the scale of 1 at the end shows the ad flow set it back.
    engine::Time::setTimeScale(0);
    Incent(false);
    auto call = sdk.CallsTo("rux.ADS.ExApi", "ShowReward").at(0);
    EXPECT_THAT(call.json(), ::testing::HasSubstr("\"extraAd\":false"));
    EXPECT_TRUE(log.Contains("--------插屏状态：oppo----FalseForceExtra:False"));
    EXPECT_TRUE(ran.empty());

    // Answers wait in the queue until Pump, so these four arrive in one delivery. The first one
    // pays; the repeat, NoReward and Close find the request already settled, which leaves one
    // reward and one mission event.
    Answer(call, "Reward");
    Answer(call, "Reward");  // a repeated answer pays nothing more
    Answer(call, "NoReward");
    Answer(call, "Close");
    Pump();
    EXPECT_THAT(ran, ElementsAre("reward"));
    EXPECT_THAT(events, ElementsAre("event_updatemission 2"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(QvAdManagerTest, NoRewardedVideoRunsTheFailHandlerAndToasts) {
    FakeJavaSdk sdk(SdkClasses());
    ads->isOpenAd = true;
    Incent();
    Answer(sdk.CallsTo("rux.ADS.ExApi", "ShowReward").at(0), "NoAds");
    Pump();
    EXPECT_THAT(ran, ElementsAre("fail"));
    EXPECT_EQ(sdk.CallsTo("rux.tools.hostkit.AppHelper", "ShowToast").at(0).json(),
              "暂无广告，请稍后尝试");
}

TEST_F(QvAdManagerTest, InterstitialPaysWhenShownAndIsFollowedByAnother) {
    FakeJavaSdk sdk(SdkClasses());
    ads->isOpenAd = true;
    // 0 sends the incentive request to ShowNormal, the interstitial call, instead of ShowReward.
    pacing->IncentPercent = 0;
    engine::Time::setTimeScale(0);
    Incent();
    auto call = sdk.CallsTo("rux.ADS.ExApi", "ShowNormal").at(0);
    EXPECT_THAT(call.json(), ::testing::HasSubstr("\"extraAd\":true"));
    Answer(call, "Expose");
    Pump();
    EXPECT_THAT(ran, ElementsAre("reward"));  // without waiting for the close

    Answer(call, "Close");
    Pump();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_THAT(timers, ElementsAre("delayShowNormal 0.2"));
    // Close only schedules the follow-up, 0.2 s ahead; running its handler makes the second
    // ShowNormal call and leaves the reward count at one.
    timerHandlers.at(0)();
    EXPECT_EQ(sdk.CallsTo("rux.ADS.ExApi", "ShowNormal").size(), 2u);
    EXPECT_THAT(ran, ElementsAre("reward"));
}

TEST_F(QvAdManagerTest, NoInterstitialFallsBackToARewardedVideo) {
    FakeJavaSdk sdk(SdkClasses());
    ads->isOpenAd = true;
    pacing->IncentPercent = 0;
    Incent();
    // NoAds does not reach the fail handler here: the request moves on to ShowReward, and the
    // video's answer runs the caller's reward handler.
    Answer(sdk.CallsTo("rux.ADS.ExApi", "ShowNormal").at(0), "NoAds");
    Pump();
    auto video = sdk.CallsTo("rux.ADS.ExApi", "ShowReward");
    ASSERT_EQ(video.size(), 1u);
    Answer(video[0], "Reward");
    Pump();
    EXPECT_THAT(ran, ElementsAre("reward"));
}

TEST_F(QvAdManagerTest, WithoutSdkAVideoPaysAtOnceAndAnInterstitialOnlyCloses) {
    ads->isOpenAd = true;
    engine::Time::setTimeScale(0);
    // No Java side can answer, so the video request pays and restores time within the call itself.
    Incent();
    EXPECT_THAT(ran, ElementsAre("reward"));
    EXPECT_EQ(engine::Time::timeScale(), 1);

    ran.clear();
    pacing->IncentPercent = 0;
    engine::Time::setTimeScale(0);
    // The interstitial path pays nothing in the same situation, but it still restores time and
    // schedules the follow-up.
    Incent();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_THAT(timers, ElementsAre("delayShowNormal 0.2"));
}

TEST_F(QvAdManagerTest, BannerAndInterstitialRequests) {
    FakeJavaSdk sdk(SdkClasses());
    ads->isOpenAd = true;
    ads->ShowBanner();
    ads->ShowInsert();
    ads->CloseBanner();
    EXPECT_THAT(sdk.CallsTo("rux.ADS.ExApi", "ShowBanner").at(0).json(),
                ::testing::HasSubstr("\"place\":81"));
    EXPECT_EQ(sdk.CallsTo("rux.ADS.ExApi", "ShowNormal").size(), 1u);
    // The single removal belongs to CloseBanner; opening a banner does not remove one first.
    EXPECT_EQ(sdk.CallsTo("rux.ADS.ExApi", "RemoveBanner").size(), 1u);
    EXPECT_TRUE(log.Contains("打开横幅"));
}

TEST_F(QvAdManagerTest, AnalyticsEvents) {
    FakeJavaSdk sdk(SdkClasses());
    QvAdManager::Event("click_try", "", "ignored");
    AdManager::Event("pay_first", "success", "1");
    QvAdManager::LevelStart("level7");
    QvAdManager::LevelFinish("level7");
    QvAdManager::LevelFail("level8");
    // This local hides the fixture's list of the same name. The Event methods of both classes end
    // in one SDK method, so they show up as two records in call order.
    auto events = sdk.CallsTo("rux.GSA.ExApi", "Event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_THAT(events[0].json(), ::testing::HasSubstr(R"("id":"click_try","dic":{})"));
    EXPECT_THAT(events[1].json(),
                ::testing::HasSubstr(R"("id":"pay_first","dic":{"success":"1"})"));
    EXPECT_THAT(sdk.CallsTo("rux.GSA.ExApi", "LevelFail").at(0).json(),
                ::testing::HasSubstr(R"("id":"level8")"));
    EXPECT_EQ(sdk.CallsTo("rux.GSA.ExApi", "LevelStart").size(), 1u);
    EXPECT_EQ(sdk.CallsTo("rux.GSA.ExApi", "LevelFinish").size(), 1u);
}

// The ReYun reports need the SDK present when the object is made, so no fixture objects.
TEST(ReyunManagerTest, ReportsLoadAtCreationAndStartOnTheFirstFrame) {
    // With Register missing the chain stops there: neither Loggedin nor the start event follows,
    // and only the load event from creation remains.
    struct Case {
        bool registerFails;
        std::vector<std::string> calls;
    } cases[] = {
        {false, {"Event:reyun_Scene_Load", "Register:", "Loggedin:", "Event:reyun_Scene_Start"}},
        {true, {"Event:reyun_Scene_Load"}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Scene scene;
        FakeJavaSdk sdk(SdkClasses());
        if (c.registerFails) sdk.Missing("rux.sdk.reyun.Api", "Register");
        Rux::SDK::reyun::Manager::Init(scene);
        scene.RunStarts();
        scene.RunStarts();  // once per process
        std::vector<std::string> calls;
        for (const FakeJavaSdk::Call& call : sdk.calls()) {
            // The first argument is null in each recorded call. The rest is reduced to method and
            // last argument, where a null prints as nothing after the colon.
            ASSERT_FALSE(call.args.at(0).has_value());
            calls.push_back(call.method + ":" + call.args.back().value_or(""));
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(scene.Find("reyun")->dontDestroyOnLoad());
    }
}

}  // namespace
}  // namespace game::testing
