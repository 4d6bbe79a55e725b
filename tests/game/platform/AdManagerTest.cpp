#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetFixture.h"
#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/services/Seams.h"

namespace game::testing {
namespace {

using engine::FakeJavaSdk;

// The ad component on "UI" in a scene with a frame loop.
class AdManagerTest : public NetTest {
  protected:
    AdManagerTest() {
        ads = &scene.CreateObject("UI").AddComponent<AdManager>();
        platform::Core().saveProfile = [this] { ran.push_back("save"); };
        platform::Core().quit = [this] { ran.push_back("quit"); };
    }
    size_t Banners(const FakeJavaSdk& sdk) const {
        return sdk.CallsTo("rux.ADS.ExApi", "ShowBanner").size();
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            Frame();
    }
    // The SDK's answer to every configuration wait so far.
    void Synced(FakeJavaSdk& sdk) {
        for (const auto& wait : sdk.CallsTo("rux.CFG.ExApi", "WaitSync"))
            Answer(wait, "Complete");
        sdk.ClearCalls();
        Pump();
    }

    AdManager* ads = nullptr;
    std::vector<std::string> ran;
};

TEST_F(AdManagerTest, InstanceIsTheComponentOnUI) {
    EXPECT_EQ(AdManager::Instance(), ads);
}

// Once synced, a channel banner source starts the loop: a banner at once and every 60 s of
// game time.
TEST_F(AdManagerTest, AChannelBannerSourceShowsTheBannerEverySixtySeconds) {
    FakeJavaSdk sdk(SdkClasses());
    sdk.Returns("rux.ADS.ExApi", "ADTags", "[1]");
    Frame();
    EXPECT_EQ(Banners(sdk), 0u);  // waits for the configuration
    Synced(sdk);
    EXPECT_TRUE(ads->HasAds);
    EXPECT_EQ(Banners(sdk), 1u);
    EXPECT_NE(sdk.CallsTo("rux.ADS.ExApi", "ShowBanner")[0].json().find("\"place\":81"),
              std::string::npos);
    RunSeconds(59.5);
    EXPECT_EQ(Banners(sdk), 1u);
    RunSeconds(1);
    EXPECT_EQ(Banners(sdk), 2u);
    RunSeconds(60);
    EXPECT_EQ(Banners(sdk), 3u);
}

// The SDK's other banner sources count only while the configuration allows ads.
TEST_F(AdManagerTest, OtherBannerSourcesNeedAdsOpen) {
    struct Case {
        const char* tags;
        const char* shield;
        bool hasAds;
    };
    const Case cases[] = {
        {"[2]", "true", false},  {"[2]", "false", true}, {"[3]", "false", true},
        {"[0]", "false", false}, {"[]", "false", false}, {"[1]", "true", true},
    };
    for (const Case& c : cases) {
        FakeJavaSdk sdk(SdkClasses());
        sdk.Returns("rux.ADS.ExApi", "ADTags", c.tags);
        sdk.SetStaticField("rux.CFG.Api", "shield", c.shield);
        ads->HasAds = false;
        ads->Start();
        Synced(sdk);
        EXPECT_EQ(ads->HasAds, c.hasAds) << c.tags << " shield " << c.shield;
        EXPECT_EQ(AdManager::adsOpen, std::string(c.shield) == "false");
        EXPECT_EQ(Banners(sdk), c.hasAds ? 1u : 0u);
        ads->StopAllCoroutines();
    }
}

// Without the SDK no banner source is reported, so no loop runs.
TEST_F(AdManagerTest, WithoutTheSdkNoBannerLoopRuns) {
    Frame();
    Rux::SDK::zazirudar::Manager::zazirudar_OnCallback(R"({"ad":"on"})");
    EXPECT_TRUE(AdManager::adsOpen);
    EXPECT_FALSE(ads->HasAds);
}

TEST_F(AdManagerTest, RewardedVideoForTheMiniGamePaysOnlyFromReward) {
    {
        FakeJavaSdk sdk(SdkClasses());
        sdk.Returns("rux.APP.ExApi", "Channel", "4399");
        int paid = 0;
        ads->ShowRewardAD([&] { ++paid; });
        auto call = sdk.CallsTo("rux.ADS.ExApi", "ShowReward").at(0);
        EXPECT_NE(call.json().find("\"extraAd\":false"), std::string::npos);
        Answer(call, "NoReward");
        Answer(call, "Close");
        Answer(call, "NoAds");
        Pump();
        EXPECT_EQ(paid, 0);
        auto toasts = sdk.CallsTo("rux.tools.hostkit.AppHelper", "ShowToast");
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].json(), "暂无广告");
        Answer(call, "Reward");
        Pump();
        EXPECT_EQ(paid, 1);
    }
    // Without the SDK it pays at once, and leaves the time scale alone.
    engine::Time::setTimeScale(0);
    int paid = 0;
    ads->ShowRewardAD([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine::Time::setTimeScale(1);
    ads->ShowRewardAD(nullptr);  // no action: nothing to run
}

TEST_F(AdManagerTest, NormalSendsAPlainInterstitialAndLogsItsRequest) {
    FakeJavaSdk sdk(SdkClasses());
    ads->Normal();
    auto calls = sdk.CallsTo("rux.ADS.ExApi", "ShowNormal");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].json().find("\"place\":0"), std::string::npos);
    for (const char* line :
         {"展示插屏广告id：", "展示插屏广告place：0", "展示插屏广告extraAd：True",
          "展示插屏广告template：True", "展示插屏广告video：True"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_GE(log.Count(engine::LogLevel::Error), 5u);
}

// Whichever component sees the back key first quits; the profile is saved before the quit and
// a second sighting in the same run does nothing.
TEST_F(AdManagerTest, TheBackKeySavesThenQuitsOnce) {
    Frame();
    EXPECT_TRUE(ran.empty());
    engine::Input::FeedKey(engine::KeyCode::Space, true);
    Frame();
    engine::Input::FeedKey(engine::KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    Frame();
    AdManager::BackKeyQuit();  // another component that saw the same key
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"save", "quit"}));
}

TEST_F(AdManagerTest, ShowIncentWaitsForTheGuideState) {
    FakeJavaSdk sdk(SdkClasses());
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::PlayerPrefs::Bind(store.get());
    ads->ShowIncent();
    engine::PlayerPrefs::SetInt("GuideState", 2);
    ads->ShowIncent();
    EXPECT_EQ(sdk.CallsTo("rux.ADS.ExApi", "ShowNormal").size(), 1u);
    engine::PlayerPrefs::Bind(nullptr);
}

// The component's own rating operations: recording writes today in the profile's form and this
// component's field; the commit jumps to the store (a log line here) and records, paying
// nothing; enabling does nothing.
TEST_F(AdManagerTest, CommentOperationsRecordTheDayAndJumpToTheStore) {
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::PlayerPrefs::Bind(store.get());
    engine::DateTime::SetNowOverride(engine::DateTime(2024, 3, 9, 18, 0, 0));
    EXPECT_EQ(ads->commentTime, "1970,10,10");
    ads->EnableCommentPanel();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CommentTime"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TodayIsComment"));

    ads->RecordCommentTime();
    EXPECT_EQ(ads->commentTime, "2024,3,9");
    EXPECT_EQ(engine::PlayerPrefs::GetString("CommentTime"), "2024,3,9");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TodayIsComment"), 1);

    engine::DateTime::SetNowOverride(engine::DateTime(2024, 12, 31, 23, 59, 0));
    ads->CommentToChannel();
    EXPECT_TRUE(log.Contains("RateGame:test"));
    EXPECT_EQ(ads->commentTime, "2024,12,31");
    EXPECT_EQ(engine::PlayerPrefs::GetString("CommentTime"), "2024,12,31");
    engine::DateTime::SetNowOverride(std::nullopt);
    engine::PlayerPrefs::Bind(nullptr);
    AdManager::OnLineArgs args;
    EXPECT_EQ(args.customAdOpen, "");
}

// The tip shows for 1 s, fades in 1 s and hides; a tip asked while one shows is dropped, and the
// next one after it restarts the same sequence.
TEST_F(AdManagerTest, ATipShowsFadesAndHidesAndIgnoresCallsWhileShowing) {
    engine::TweenManager::Instance().Attach(loop);
    QvAdManager& service = scene.CreateObject("QvAdManager").AddComponent<QvAdManager>();
    engine::Text& tip = scene.CreateObject("Tip").AddComponent<engine::Text>();
    tip.gameObject().SetActive(false);
    service.tipsTxt = &tip;

    service.ShowTips("一");
    EXPECT_TRUE(tip.gameObject().activeSelf());
    EXPECT_EQ(tip.color().a, 1);
    RunSeconds(1.5);
    EXPECT_GT(tip.color().a, 0.2f);
    EXPECT_LT(tip.color().a, 0.8f);
    service.ShowTips("二");
    EXPECT_EQ(tip.text(), "一");
    RunSeconds(0.6);
    EXPECT_FALSE(tip.gameObject().activeSelf());

    service.ShowTips("三");
    EXPECT_EQ(tip.text(), "三");
    EXPECT_TRUE(tip.gameObject().activeSelf());
    EXPECT_EQ(tip.color().a, 1);
    RunSeconds(2.1);
    EXPECT_FALSE(tip.gameObject().activeSelf());
    engine::TweenManager::Instance().KillAll();
}

}  // namespace
}  // namespace game::testing
