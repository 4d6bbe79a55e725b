#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/services/Seams.h"

namespace game::testing {
namespace {

using engine::FakeJavaSdk;

// Matched as parts of a log line: the first and last refusals carry a number in front
// ("最少5关开始展示广告", "每2关展示一次广告"), so only the text after that number is listed.
const char* const kRefusals[] = {"关开始展示广告", "概率控制不展示", "广告展示间隔CD中",
                                 "今日广告已达最大展示次数", "关展示一次广告"};

// The pacing control on "Scripts" beside the ad service, in an in-memory profile, with the
// SDK's stand-in and the delay timers recorded.
class AdPacingTest : public PlatformTest {
  protected:
    AdPacingTest() : store(engine::KeyValueStore::OpenInMemory()) {
        sdk.emplace(SdkClasses());
        engine::PlayerPrefs::Bind(store.get());
        scene.CreateObject("QvAdManager").AddComponent<QvAdManager>();
        pacing = &scene.CreateObject("Scripts").AddComponent<InsertAbtControl>();
        // Timers are recorded instead of run. Text and handler share an index, so a test ends the
        // first cool-down by calling timerHandlers[0]. Seconds are cut to a whole number, which
        // makes 45.0 read "InsertAbtCDTimer 45".
        platform::Core().addDelayTimer = [this](const std::string& name, float seconds,
                                                std::function<void()> handler) {
            timers.push_back(name + " " + std::to_string(static_cast<int>(seconds)));
            timerHandlers.push_back(std::move(handler));
        };
    }
    // This body runs before the members are destroyed, so PlayerPrefs lets go of the raw store
    // pointer while the store still exists. The clock override is static and would otherwise carry
    // over into the next test.
    ~AdPacingTest() override {
        engine::PlayerPrefs::Bind(nullptr);
        engine::DateTime::SetNowOverride(std::nullopt);
    }

    // The refusals logged since the last call, in their order.
    std::vector<std::string> Refusals() {
        std::vector<std::string> found;
        for (const auto& line : log.Lines()) {
            for (const char* refusal : kRefusals)
                if (line.text.find(refusal) != std::string::npos) found.push_back(line.text);
        }
        // Clearing here is what limits the next call to new lines; a test that wants to look at
        // the log itself must do so before calling this.
        log.Clear();
        return found;
    }
    size_t Shown() const { return sdk->CallsTo("rux.ADS.ExApi", "ShowNormal").size(); }
    // Answers the latest interstitial request. back() needs at least one ShowNormal call, so a
    // show must have gone out first.
    void Expose() {
        Answer(sdk->CallsTo("rux.ADS.ExApi", "ShowNormal").back(), "Expose");
        Pump();
    }

    std::unique_ptr<engine::KeyValueStore> store;
    std::optional<FakeJavaSdk> sdk;
    InsertAbtControl* pacing = nullptr;
    std::vector<std::string> timers;
    std::vector<std::function<void()>> timerHandlers;
};

// Each test refuses with its own message, and the first failing test is the only one named.
TEST_F(AdPacingTest, RefusalsComeInTheirOrderWithTheirMessages) {
    // Chance, cool-down and daily maximum are all set to refuse at once, and level 4 is below the
    // start level of 5. Lifting them one at a time exposes the next check in line.
    pacing->percent = 0;
    pacing->inCD = true;
    pacing->maxTimes = 0;
    pacing->CheckAndShow(4);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"最少5关开始展示广告"}));
    pacing->CheckAndShow(5);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"概率控制不展示"}));
    pacing->percent = 100;
    pacing->CheckAndShow(5);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"广告展示间隔CD中"}));
    pacing->inCD = false;
    pacing->CheckAndShow(5);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"今日广告已达最大展示次数"}));
    EXPECT_EQ(pacing->requestCount, 0);  // the refusals before the interval count nothing
    pacing->maxTimes = 99;
    pacing->CheckAndShow(5);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"每2关展示一次广告"}));
    EXPECT_EQ(Shown(), 0u);
    // The call before made requestCount 1, which is no multiple of the interval 2; this one makes
    // it 2 and shows.
    pacing->CheckAndShow(5);
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(Shown(), 1u);
    // The banner closes for the interstitial.
    EXPECT_EQ(sdk->CallsTo("rux.ADS.ExApi", "RemoveBanner").size(), 1u);
}

// From level 5 every second qualifying result shows one; it counts and starts the cool-down
// only when exposed, and the cool-down's end lets the next one through.
TEST_F(AdPacingTest, ConstructionValuesShowEverySecondResultFromLevelFiveThenCoolDown) {
    // Levels 1 to 4 are refused before the interval is counted, so level 5 is request 1 and level
    // 6 is request 2, the one that shows.
    for (int level = 1; level <= 4; ++level)
        pacing->CheckAndShow(level);
    EXPECT_EQ(Shown(), 0u);
    pacing->CheckAndShow(5);
    pacing->CheckAndShow(6);
    ASSERT_EQ(Shown(), 1u);
    // The request is out but not yet exposed, so neither the count nor the cool-down has moved.
    EXPECT_EQ(pacing->count(), 0);
    EXPECT_FALSE(pacing->inCD);
    Expose();
    EXPECT_EQ(pacing->count(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("InsertAbtcount"), 1);
    EXPECT_TRUE(pacing->inCD);
    EXPECT_EQ(timers, (std::vector<std::string>{"InsertAbtCDTimer 45"}));
    // Both are refused by the cool-down and leave requestCount at 2. That is why level 9 becomes
    // request 3 and level 10 request 4.
    pacing->CheckAndShow(7);
    pacing->CheckAndShow(8);
    EXPECT_EQ(Shown(), 1u);
    timerHandlers.at(0)();
    EXPECT_FALSE(pacing->inCD);
    pacing->CheckAndShow(9);  // the third qualifying request
    pacing->CheckAndShow(10);
    EXPECT_EQ(Shown(), 2u);
    EXPECT_EQ(pacing->requestCount, 4);
}

TEST_F(AdPacingTest, WithoutCoolDownEveryExposeCountsAndADailyMaximumStops) {
    // With no cool-down and an interval of 1, only the daily maximum is left to refuse: three
    // exposures bring the count to 3, and the fourth request is stopped.
    pacing->cdSeconds = 0;
    pacing->interval = 1;
    pacing->maxTimes = 3;
    for (int i = 0; i < 3; ++i) {
        pacing->CheckAndShow(5);
        Expose();
    }
    EXPECT_TRUE(timers.empty());
    EXPECT_EQ(pacing->count(), 3);
    pacing->CheckAndShow(5);
    EXPECT_EQ(Shown(), 3u);
    EXPECT_TRUE(log.Contains("今日广告已达最大展示次数"));
}

// The daily reset compares whole dates, so the same day of the next month resets too.
TEST_F(AdPacingTest, TheDailyResetComparesWholeDates) {
    struct Case {
        engine::DateTime today;
        int storedDay;
        int countAfter;
    };
    const Case cases[] = {
        {engine::DateTime(2026, 12, 18, 9), 20261218, 3},
        {engine::DateTime(2026, 12, 19, 9), 20261218, 0},
        {engine::DateTime(2027, 1, 18, 9), 20261218, 0},
        {engine::DateTime(2026, 12, 18, 9), 18, 0},  // a day of the month stored earlier
        {engine::DateTime(2026, 12, 18, 9), 0, 0},   // never stored
    };
    for (const Case& c : cases) {
        engine::DateTime::SetNowOverride(c.today);
        engine::PlayerPrefs::SetInt("NewDay", c.storedDay);
        engine::PlayerPrefs::SetInt("InsertAbtcount", 3);
        // Called by hand so that each case goes through the daily reset again with the profile
        // values just written.
        pacing->Start();
        EXPECT_EQ(pacing->count(), c.countAfter) << c.storedDay;
        // The date is stored as one number: 18 December 2026 gives 2026 * 10000 + 12 * 100 + 18 =
        // 20261218. 18 January 2027 gives 20270118, so an equal day of the month is not taken for
        // the same day.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("NewDay"),
                  c.today.Year() * 10000 + c.today.Month() * 100 + c.today.Day());
    }
}

TEST_F(AdPacingTest, InsertConfigTakesFallbacksForBadNumbersAndStopsAtAMissingKey) {
    // A number written as text is accepted, so "5" gives 5, while "abc" is no number and percent
    // takes its fallback of 100.
    pacing->ParseInsertConfig(
        R"({"cdSeconds":30,"percent":"abc","maxTimes":"5","startLevel":2,"interval":3})");
    EXPECT_EQ((std::vector<int>{pacing->cdSeconds, pacing->percent, pacing->maxTimes,
                                pacing->startLevel, pacing->interval}),
              (std::vector<int>{30, 100, 5, 2, 3}));
    EXPECT_TRUE(log.Contains("interval:3"));

    // 7 is neither the construction value 2 nor the fallback 4, so finding it afterwards shows
    // that a missing key leaves the field alone. The four keys before it are still applied.
    pacing->interval = 7;
    pacing->ParseInsertConfig(R"({"cdSeconds":31,"percent":50,"maxTimes":6,"startLevel":1})");
    EXPECT_EQ((std::vector<int>{pacing->cdSeconds, pacing->percent, pacing->maxTimes,
                                pacing->startLevel, pacing->interval}),
              (std::vector<int>{31, 50, 6, 1, 7}));
    EXPECT_TRUE(log.Contains("InsertAbt: no \"interval\""));

    // Fallbacks of the five, in their order.
    pacing->ParseInsertConfig(
        R"({"cdSeconds":"x","percent":"x","maxTimes":1.5,"startLevel":"x","interval":"x"})");
    // 1.5 counts as a bad number because it is not whole, so maxTimes becomes 99.
    EXPECT_EQ((std::vector<int>{pacing->cdSeconds, pacing->percent, pacing->maxTimes,
                                pacing->startLevel, pacing->interval}),
              (std::vector<int>{0, 100, 99, 0, 4}));
}

// Every interval-th request: an interval below 1 is taken as 1, every request shows.
TEST_F(AdPacingTest, AnIntervalOfZeroOrLessIsTakenAsOne) {
    // These parse as numbers and are raised to 1; text that does not parse would give the fallback
    // 4 instead.
    for (const char* interval : {"0", "-3"}) {
        pacing->ParseInsertConfig(std::string(R"({"cdSeconds":0,"percent":100,"maxTimes":99,)") +
                                  R"("startLevel":1,"interval":)" + interval + "}");
        EXPECT_EQ(pacing->interval, 1) << interval;
    }
    pacing->CheckAndShow(1);
    pacing->CheckAndShow(1);
    EXPECT_EQ(Shown(), 2u);
}

TEST_F(AdPacingTest, IncentConfigReadsItsPercentOrFallsBackTo100) {
    pacing->ParseIncentConfig(R"({"incentPercent":"0"})");
    EXPECT_EQ(pacing->IncentPercent, 0);
    EXPECT_FALSE(pacing->CheckPlayIncent());
    pacing->ParseIncentConfig(R"({"incentPercent":"many"})");
    EXPECT_EQ(pacing->IncentPercent, 100);
    // 40 differs from the fallback 100, so a missing key can be told from an unreadable value.
    pacing->IncentPercent = 40;
    pacing->ParseIncentConfig(R"({})");
    EXPECT_EQ(pacing->IncentPercent, 40);
    EXPECT_TRUE(log.Contains("IncentAbt: no \"incentPercent\""));
}

// The first frame waits for the configuration and then reads both online parameters.
TEST_F(AdPacingTest, TheFirstFrameTakesTheOnlineParametersOnceSynced) {
    sdk.reset();  // without the SDK: the local wait
    pacing->Start();
    EXPECT_EQ(pacing->interval, 2);
    // JSON text nested three deep: the record holds onlineParam as text, that text is a list of
    // key and value pairs, and each value is JSON text again. Each layer has to be written as a
    // string, not as an object.
    Rux::SDK::zazirudar::Manager::zazirudar_OnCallback(platform::WriteJson(
        {{"onlineParam",
          platform::WriteJson(
              {{{"key", "InsertAbt"},
                {"value",
                 R"({"cdSeconds":10,"percent":90,"maxTimes":8,"startLevel":3,"interval":5})"}},
               {{"key", "IncentAbt"}, {"value", R"({"incentPercent":25})"}}})}}));
    EXPECT_EQ(pacing->interval, 5);
    EXPECT_EQ(pacing->startLevel, 3);
    EXPECT_EQ(pacing->IncentPercent, 25);
    EXPECT_TRUE(log.Contains("temp.IncentAbt:{\"incentPercent\":25}"));
}

}  // namespace
}  // namespace game::testing
