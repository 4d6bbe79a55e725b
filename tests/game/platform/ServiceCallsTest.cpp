#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>

#include "PlatformFixture.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxAppApi.h"
#include "game/platform/sdk/RuxGsa.h"
#include "game/platform/sdk/RuxIap.h"
#include "game/platform/services/Seams.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using Key = Rux::DevKit::EventType;
using engine::FakeJavaSdk;

// Numbers written as in many European locales: "0,01", grouped "1.000".
struct CommaDecimals : std::numpunct<char> {
    // With this decimal point 0.01 is written "0,01", which would break the JSON if a number were
    // formatted through the global locale.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit: groups of three, so that 1000 becomes
    // "1.000".
    std::string do_grouping() const override { return "\3"; }
};

// A purchase request as the store panels build it.
RuxIap::Param FirstPackage(std::vector<std::string>& ran) {
    // The handlers keep a reference to ran, so that list has to outlive the request and any answer
    // still to come. The product and order ids stay unset and are written as null.
    RuxIap::Param request;
    request.product.name = "首充礼包";
    request.product.description = "首充礼包";
    request.product.price = 6;
    request.cbi().Add(Key::发放奖励, [&ran] { ran.push_back("paid"); });
    request.cbi().Add(Key::不发奖励, [&ran] { ran.push_back("not paid"); });
    return request;
}

class WithSdk : public PlatformTest {
  protected:
    FakeJavaSdk sdk{SdkClasses()};
};

TEST_F(WithSdk, BannerRequestJson) {
    RuxAds::ShowBanner();
    auto calls = sdk.CallsTo("rux.ADS.ExApi", "ShowBanner");
    ASSERT_EQ(calls.size(), 1u);
    // The callback id is generated for the call, so it is read back from the JSON and put into the
    // expected text; the rest is compared character by character.
    std::string cbi = CbiOf(calls[0]);
    EXPECT_EQ(calls[0].json(), "{\"cbi\":\"" + cbi +
                                   "\",\"id\":null,\"place\":81,\"extraAd\":true,"
                                   "\"template\":true,\"video\":true}");
    EXPECT_EQ(Rux::CallbackManager::callbacks().count(cbi), 1u);
    EXPECT_TRUE(log.Contains("RuxAds.ShowBanner"));
}

TEST_F(WithSdk, PurchaseRequestJsonWithTheTestPriceAndAnAnswerOnALaterFrame) {
    // The JSON must not follow the process locale.
    std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // Takes the place of the product's own price: the request asks for 6, and the JSON below must
    // carry 0.01.
    RuxCfg::testPrice = 0.01f;
    std::vector<std::string> ran;
    RuxIap::Param request = FirstPackage(ran);
    RuxIap::Purchase(request);
    // Put back before the first assertion, since a failing ASSERT leaves the test at once and
    // would leave the whole process writing decimal commas.
    std::locale::global(previous);

    auto calls = sdk.CallsTo("rux.IAP.ExApi", "Purchase");
    ASSERT_EQ(calls.size(), 1u);
    std::string cbi = CbiOf(calls[0]);
    EXPECT_EQ(calls[0].json(),
              "{\"cbi\":\"" + cbi +
                  "\",\"product\":{\"id\":null,\"name\":\"首充礼包\",\"description\":\"首充礼包\","
                  "\"price\":0.01,\"restore\":false,\"subs\":false},"
                  "\"order\":{\"id\":null,\"date\":\"0\"}}");

    EXPECT_TRUE(ran.empty());
    Answer(calls[0], "NoReward");
    EXPECT_TRUE(ran.empty());  // only on the next pump
    Pump();
    EXPECT_THAT(ran, ElementsAre("not paid"));
}

TEST_F(WithSdk, EachCallRegistersTheRequestUnderANewId) {
    std::vector<std::string> ran;
    RuxIap::Param request = FirstPackage(ran);
    request.product.price = 30;
    // Ticks are sent as a text, not as a number, so all 18 digits survive a reader that keeps
    // numbers as doubles. An unset date goes out as "0".
    request.order.date = engine::DateTime(638000000000000000);
    RuxIap::Purchase(request);
    RuxIap::Purchase(request);
    auto calls = sdk.CallsTo("rux.IAP.ExApi", "Purchase");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(CbiOf(calls[0]), CbiOf(calls[1]));
    EXPECT_THAT(calls[0].json(), ::testing::HasSubstr("\"price\":30.0"));
    EXPECT_THAT(calls[0].json(), ::testing::HasSubstr("\"date\":\"638000000000000000\""));
    // Answered in reverse order. The same request was registered under two ids, so both answers
    // find its handlers and "paid" is recorded twice.
    Answer(calls[1], "Reward");
    Answer(calls[0], "Reward");
    Pump();
    EXPECT_THAT(ran, ElementsAre("paid", "paid"));
}

TEST_F(WithSdk, QueryAllHandsTheRestoredRecordsToTheListHandler) {
    RuxIap::Param query;
    std::vector<Rux::IAP::ParamList> answers;
    query.cbi().Add<Rux::IAP::ParamList>(
        Key::结束, [&](const Rux::IAP::ParamList& list) { answers.push_back(list); });
    RuxIap::QueryAll(query);
    auto calls = sdk.CallsTo("rux.IAP.ExApi", "QueryAll");
    ASSERT_EQ(calls.size(), 1u);

    // The second record leaves out the product's id, description and flags and has a null order
    // id, so those members may be absent, while the first one is complete.
    const std::string twoRecords =
        R"([{"cbi":"x","product":{"id":"p1","name":"月卡","description":"月卡","price":30,)"
        R"("restore":false,"subs":false},"order":{"id":"o1","date":"638000000000000000"}},)"
        R"({"product":{"name":"首充礼包","price":6.5},"order":{"id":null,"date":"0"}}])";
    // Two answers to one call, but a single list arrives: the empty payload does not reach the
    // list handler, not even as an empty list.
    Answer(calls[0], "Complete");  // empty payload: no list
    Answer(calls[0], "Complete", twoRecords);
    Pump();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), 2u);
    EXPECT_EQ(answers[0][0].product.name, "月卡");
    EXPECT_EQ(answers[0][0].product.id, "p1");
    EXPECT_FLOAT_EQ(answers[0][0].product.price, 30);
    EXPECT_EQ(answers[0][0].order.id, "o1");
    EXPECT_EQ(answers[0][0].order.date.Ticks(), 638000000000000000);
    EXPECT_EQ(answers[0][1].product.name, "首充礼包");
    EXPECT_FLOAT_EQ(answers[0][1].product.price, 6.5f);
    EXPECT_FALSE(answers[0][1].order.id.has_value());

    // Consuming registers the record anew: the two calls must differ in id from each other and
    // from the query, and the "x" the first record brought along is not what tells them apart.
    for (Rux::IAP::Param& record : answers[0])
        Rux::IAP::Api::Consume(record);
    auto consumed = sdk.CallsTo("rux.IAP.ExApi", "Consume");
    ASSERT_EQ(consumed.size(), 2u);
    EXPECT_NE(CbiOf(consumed[0]), CbiOf(consumed[1]));
    EXPECT_NE(CbiOf(consumed[0]), CbiOf(calls[0]));
}

TEST_F(WithSdk, UnreadableQueryAnswersAreLoggedAndRunNoListHandler) {
    RuxIap::Param query;
    int answered = 0;
    query.cbi().Add<Rux::IAP::ParamList>(Key::结束,
                                         [&](const Rux::IAP::ParamList&) { ++answered; });
    RuxIap::QueryAll(query);
    auto call = sdk.CallsTo("rux.IAP.ExApi", "QueryAll").at(0);
    // From the top: no list, a list of a non-object, no JSON. Then dates with a stray letter,
    // below zero, given as a number where a text is needed, and with 20 digits, beyond the 64-bit
    // limit of about 9.2e18. Last come a price given as a text and a record without its product.
    const char* answers[] = {
        "{}",
        "[1]",
        "not json",
        R"([{"product":{},"order":{"date":"12x"}}])",
        R"([{"product":{},"order":{"date":"-5"}}])",
        R"([{"product":{},"order":{"date":99}}])",
        R"([{"product":{},"order":{"date":"99999999999999999999"}}])",
        R"([{"product":{"price":"6"},"order":{"date":"0"}}])",
        R"([{"order":{"date":"0"}}])",
    };
    for (const char* text : answers) {
        // Cleared for each text, so that the count of 1 means this answer logged one error,
        // neither none nor several.
        log.Clear();
        Answer(call, "Complete", text);
        Pump();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
    }
    EXPECT_EQ(answered, 0);
}

TEST_F(WithSdk, AnalyticsRecordJson) {
    RuxGsa::Param record;
    record.id = "game_start";
    // Numbers left unset are still written. The floating ones show as 0.0 and the whole ones as 0,
    // and the comparison below holds them to that.
    record.dic["level"] = "3";
    RuxGsa::Event(record);
    RuxGsa::LevelFail(record);
    auto events = sdk.CallsTo("rux.GSA.ExApi", "Event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].json(),
              R"({"id":"game_start","dic":{"level":"3"},"cash":0.0,"coin":0.0,"amount":0,)"
              R"("price":0.0,"source":0})");
    EXPECT_EQ(sdk.CallsTo("rux.GSA.ExApi", "LevelFail").size(), 1u);
}

TEST_F(WithSdk, AppFactsComeFromTheJavaSide) {
    // The Java side returns texts, which the wrappers turn into a number, a list of tags or a
    // flag: "[1,3]" is read as channel and ttad.
    sdk.Returns("rux.APP.ExApi", "Channel", "huawei");
    sdk.Returns("rux.APP.ExApi", "VersionCode", "42");
    sdk.Returns("rux.ADS.ExApi", "ADTags", "[1,3]");
    sdk.Returns("rux.ADS.ExApi", "RewardReady", "true");
    EXPECT_EQ(RuxApp::channel(), "huawei");
    EXPECT_EQ(Rux::APP::Api::versionCode(), 42);
    EXPECT_THAT(RuxAds::tags(), ElementsAre(RuxAds::Tag::channel, RuxAds::Tag::ttad));
    EXPECT_TRUE(RuxAds::RewardReady());

    // A tag that is no number empties the whole list, the valid 1 included, and "4x" gives 0 and
    // not 4. One error is logged for each of the two.
    sdk.Returns("rux.ADS.ExApi", "ADTags", "[1,\"gdt\"]");
    sdk.Returns("rux.APP.ExApi", "VersionCode", "4x");
    EXPECT_TRUE(RuxAds::tags().empty());
    EXPECT_EQ(Rux::APP::Api::versionCode(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    RuxApp::ShowToast("暂无广告");
    // The toast's argument is the bare message, with no JSON around it.
    EXPECT_EQ(sdk.CallsTo("rux.tools.hostkit.AppHelper", "ShowToast").at(0).json(), "暂无广告");
}

TEST_F(WithSdk, AFailingJavaCallIsLoggedAndAbandoned) {
    // Makes the Java call fail. The purchase must then neither throw into the game nor run a
    // handler, not even the one for no reward.
    sdk.Missing("rux.IAP.ExApi", "Purchase");
    std::vector<std::string> ran;
    RuxIap::Param request = FirstPackage(ran);
    EXPECT_NO_THROW(RuxIap::Purchase(request));
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.Contains("rux.IAP.ExApi.Purchase failed"));
}

TEST_F(WithSdk, ConfigurationWaitIsAnsweredBySdk) {
    int ran = 0;
    RuxCfg::WaitForData([&] { ++ran; });
    auto call = sdk.CallsTo("rux.CFG.ExApi", "WaitSync").at(0);
    EXPECT_EQ(call.json(), "{\"cbi\":\"" + CbiOf(call) + "\"}");
    EXPECT_EQ(ran, 0);
    Answer(call, "Complete");
    Pump();
    EXPECT_EQ(ran, 1);

    // The flag is a shield against ads, so its sense is reversed: "false" opens them.
    sdk.SetStaticField("rux.CFG.Api", "shield", "false");
    EXPECT_TRUE(RuxCfg::adOpen());
    sdk.SetStaticField("rux.CFG.Api", "shield", std::nullopt);
    EXPECT_FALSE(RuxCfg::adOpen());  // an unreadable flag keeps ads off
}

class WithoutSdk : public PlatformTest {};

TEST_F(WithoutSdk, RewardedVideoPaysOnceThenClosesAndInterstitialOnlyCloses) {
    // The stand-ins answer every call as it should be: nothing there is worth a warning.
    engine::LogCapture log;
    std::vector<std::string> ran;
    RuxAds::Param video;
    // The handlers record the number of their event: 4 for the reward and 1 for closing. Five
    // events are registered, so one fired by mistake would show up in the list.
    for (Key key : {Key::发放奖励, Key::关闭, Key::曝光, Key::没有广告, Key::不发奖励})
        video.cbi().Add(key, [&ran, key] { ran.push_back(std::to_string(static_cast<int>(key))); });
    RuxAds::ShowReward(video);
    EXPECT_THAT(ran, ElementsAre("4", "1"));

    ran.clear();
    RuxAds::ShowNormal(video);
    EXPECT_THAT(ran, ElementsAre("1"));
    RuxAds::ShowBanner();
    RuxAds::RemoveBanner();
    EXPECT_TRUE(log.Contains("RuxAds.ShowBanner"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(WithoutSdk, PurchaseGrantsAtOnceAndQueryNeverAnswers) {
    engine::LogCapture log;
    std::vector<std::string> ran;
    RuxIap::Param request = FirstPackage(ran);
    RuxIap::Purchase(request);
    EXPECT_THAT(ran, ElementsAre("paid"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // Taken after the purchase, so that the comparison at the end shows whether the unanswered
    // query left an entry in the callback table.
    size_t registered = Rux::CallbackManager::callbacks().size();
    RuxIap::Param query;
    int answered = 0;
    query.cbi().Add<Rux::IAP::ParamList>(Key::结束,
                                         [&](const Rux::IAP::ParamList&) { ++answered; });
    // A second handler for the same event, without a list. Neither form may run, so the count
    // stays 0 however often the pump turns.
    query.cbi().Add(Key::结束, [&] { ++answered; });
    RuxIap::QueryAll(query);
    for (int i = 0; i < 3; ++i)
        Pump();
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(Rux::CallbackManager::callbacks().size(), registered);
}

TEST_F(WithoutSdk, LocalFallbacksOfTheAppServices) {
    std::vector<std::string> opened;
    // The hooks catch what would otherwise open a browser or end the program.
    platform::Core().openUrl = [&](const std::string& url) { opened.push_back(url); };
    int quits = 0;
    platform::Core().quit = [&] { ++quits; };

    EXPECT_EQ(RuxApp::channel(), "test");
    EXPECT_EQ(Rux::APP::Api::versionCode(), 0);
    EXPECT_EQ(Rux::APP::Api::packageName(), "");
    EXPECT_TRUE(RuxAds::tags().empty());
    RuxApp::ShowToast("暂无广告");
    EXPECT_TRUE(log.Contains("ShowToast = 暂无广告"));
    Rux::APP::Api::UserAgreement();
    Rux::APP::Api::PrivacyPolicy();
    rux::tools::hostkit::AppHelper::LoadUrl("https://example.org/x");
    EXPECT_THAT(opened,
                ElementsAre(platform::Settings().userAgreementUrl,
                            platform::Settings().privacyPolicyUrl, "https://example.org/x"));
    RuxApp::Quit();
    EXPECT_EQ(quits, 1);

    RuxGsa::Event("game_start");
    EXPECT_TRUE(log.Contains("\"id\":\"game_start\""));
}

TEST_F(WithoutSdk, FreeAdFlagIsStoredAsText) {
    // Bound to an empty in-memory store, so the flag starts without a value and reads as true.
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::PlayerPrefs::Bind(store.get());
    EXPECT_TRUE(RuxAds::freeAd());
    RuxAds::setFreeAd(false);
    EXPECT_FALSE(RuxAds::freeAd());
    EXPECT_EQ(store->GetString("RuxAds.freeAd"), "False");
    // A text that is no truth value falls back to the default, true, and logs one error. The
    // earlier "False" shows the form in which the flag is kept.
    store->SetString("RuxAds.freeAd", "damaged");
    EXPECT_TRUE(RuxAds::freeAd());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The store is a local and dies at the end of the test, so PlayerPrefs must let go of it
    // first.
    engine::PlayerPrefs::Bind(nullptr);
}

TEST_F(WithoutSdk, WaitListHoldsActionsUntilSynced) {
    // Set by hand so that the actions below are queued, whatever state the configuration was in
    // before.
    Rux::CFG::Api::_synced = false;
    std::vector<int> ran;
    RuxCfg::WaitForData([&] { ran.push_back(1); });
    RuxCfg::WaitForData([&] { throw std::runtime_error("bad action"); });
    RuxCfg::WaitForData([&] {
        ran.push_back(3);
        RuxCfg::WaitForData([&] { ran.push_back(4); });  // already synced: runs at once
    });
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(RuxCfg::config());

    // The flag has to be set before the list is run. The third action registers a further one
    // while the list is being worked through, and it runs at once only because the configuration
    // already counts as synced.
    Rux::CFG::Api::_synced = true;
    Rux::CFG::Api::_WaitSync(nullptr);
    // The throwing action adds nothing but does not stop the third, which records 3 and then, from
    // inside, 4.
    EXPECT_THAT(ran, ElementsAre(1, 3, 4));
    EXPECT_TRUE(log.Contains("bad action"));
    EXPECT_TRUE(Rux::CFG::Api::waitList.empty());
    RuxCfg::WaitForData([&] { ran.push_back(5); });
    EXPECT_THAT(ran, ElementsAre(1, 3, 4, 5));
    // Being synced does not open ads by itself: no record with "ad" set to "on" was applied here.
    EXPECT_FALSE(RuxCfg::adOpen());
}

}  // namespace
}  // namespace game::testing
