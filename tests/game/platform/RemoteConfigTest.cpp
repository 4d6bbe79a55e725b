/*
 * Checks how a remote configuration record is read, applied and announced to the actions waiting
 * for it. A record is an object of texts, some of them holding JSON of their own; it reaches
 * Manager::zazirudar_OnCallback directly, from the fake SDK, from a console on a loopback server
 * or from the data folder. Its blocks land in static state that RuxCfg answers from, after which
 * the waiters run. That state is shared by the whole process, so tests that feed several records
 * reset parts of it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "engine/base/SourceData.h"
#include "game/platform/config/OnLineArgs.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/sdk/BuildVersion.h"
#include "game/platform/sdk/PersistentObjects.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/services/Seams.h"

namespace game::testing {
namespace {

using engine::FakeJavaSdk;
using Manager = Rux::SDK::zazirudar::Manager;

// A configuration record in the console's form: every value a text.
std::string Record(const platform::Json& fields) {
    return platform::WriteJson(fields);
}

// A file that cannot be opened gives nullopt, which stays distinct from an empty file's empty
// text. Binary mode keeps the bytes as stored.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parameter list travels as a text inside the record, so it is written to JSON here and
// escaped again when Record writes the whole. The reader has to parse twice.
std::string Online(const platform::Json& list) {
    return platform::WriteJson(list);
}

// The configuration manager in its scene, not yet synced, with a waiting action counted.
class RemoteConfigTest : public PlatformTest {
  protected:
    // This waiter is registered before a test's own ones, so it is the first in line and released
    // counts how often the list let it go.
    RemoteConfigTest() {
        RuxCfg::WaitForData([this] { ++released; });
    }
    int released = 0;
};

TEST_F(RemoteConfigTest, BeforeAnyRecordSwitchesAreOnAdsOffAndActionsWait) {
    EXPECT_FALSE(RuxCfg::config());
    // A switch that no record has named counts as on, whether asked by text or by enum value,
    // while ads stay off until a record allows them.
    EXPECT_TRUE(RuxCfg::GetModuleState("cp2"));
    EXPECT_TRUE(RuxCfg::GetModuleState(RuxCfg::ModuleType::hutui));
    EXPECT_FALSE(RuxCfg::adOpen());
    OnLineArgs args = RuxCfg::GetOnlineParam<OnLineArgs>();
    EXPECT_FALSE(args.StartLevel);
    EXPECT_FALSE(args.Interval);
    EXPECT_EQ(released, 0);
}

TEST_F(RemoteConfigTest, ARecordAppliesEveryBlockThenReleasesTheWaitersOnce) {
    Manager::zazirudar_OnCallback(Record({
        {"moduleState", R"([{"type":"hutui","state":"off"},{"type":"cp1","state":"on"}])"},
        {"test", R"({"mode":"on","ad":"x","price":"0.01"})"},
        {"ad", "on"},
        {"onlineParam",
         Online({{{"key", "StartLevel"}, {"value", 5}}, {{"key", "Interval"}, {"value", "3"}}})},
        {"promos", "carried, not read"},
        {"unknownKey", "ignored"},
    }));
    EXPECT_TRUE(RuxCfg::config());
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(RuxCfg::GetModuleState(RuxCfg::ModuleType::hutui));
    EXPECT_TRUE(RuxCfg::GetModuleState("cp1"));
    EXPECT_FLOAT_EQ(RuxCfg::testPrice, 0.01f);
    EXPECT_TRUE(RuxCfg::adOpen());
    OnLineArgs args = RuxCfg::GetOnlineParam<OnLineArgs>();
    // The value came as the number 5 and is read into a text field, so numbers are turned into
    // their text; "3" was a text already.
    EXPECT_EQ(args.StartLevel, "5");
    EXPECT_EQ(args.Interval, "3");
    ASSERT_TRUE(Manager::config);
    EXPECT_EQ(Manager::config->promos, "carried, not read");
    EXPECT_TRUE(log.Contains("zazirudar_OnCallback = {"));

    // Synced: a new action runs inside the call.
    bool ranAtOnce = false;
    RuxCfg::WaitForData([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
    // Still 1: the fixture's waiter ran when the record was applied and is not run again by a
    // later WaitForData.
    EXPECT_EQ(released, 1);
}

// Only exactly "off" switches a switch off; names match exactly; a later entry wins.
TEST_F(RemoteConfigTest, SwitchesAreOffOnlyForExactlyOff) {
    struct Case {
        const char* list;
        const char* name;
        bool on;
    };
    // The last two rows ask for names the list does not hold, "CP2" and "cp3", and get the default
    // of an unlisted switch, on. A missing or empty state also leaves the switch on.
    const Case cases[] = {
        {R"([{"type":"cp2","state":"off"}])", "cp2", false},
        {R"([{"type":"cp2","state":"off"},{"type":"cp2","state":"on"}])", "cp2", true},
        {R"([{"type":"cp2","state":"on"},{"type":"cp2","state":"off"}])", "cp2", false},
        {R"([{"type":"cp2","state":"Off"}])", "cp2", true},
        {R"([{"type":"cp2","state":"OFF"}])", "cp2", true},
        {R"([{"type":"cp2","state":" off"}])", "cp2", true},
        {R"([{"type":"cp2","state":""}])", "cp2", true},
        {R"([{"type":"cp2"}])", "cp2", true},
        {R"([{"type":"cp2","state":"off"}])", "CP2", true},
        {R"([{"type":"cp2","state":"off"}])", "cp3", true},
    };
    for (const Case& c : cases) {
        // Emptied so that a row is judged by its own list and not by entries an earlier row left
        // behind.
        RuxCfg::moduleStates.clear();
        Manager::zazirudar_OnCallback(Record({{"moduleState", c.list}}));
        EXPECT_EQ(RuxCfg::GetModuleState(c.name), c.on) << c.list << " " << c.name;
    }
}

TEST_F(RemoteConfigTest, TestPriceOnlyInExactlyOnModeAndOnlyAFiniteNonNegativeNumber) {
    struct Case {
        const char* test;
        float price;
    };
    // The price may be a text or a number. "1e60" would fit a double but exceeds the largest
    // float, about 3.4e38, so it must give 0 and not infinity; "inf" and "nan" are refused in the
    // same way.
    const Case cases[] = {
        {R"({"mode":"on","price":"0.01"})", 0.01f}, {R"({"mode":"on","price":0.5})", 0.5f},
        {R"({"mode":"On","price":"0.01"})", 0},     {R"({"mode":"off","price":"0.01"})", 0},
        {R"({"mode":"on","price":"abc"})", 0},      {R"({"mode":"on"})", 0},
        {R"({"mode":"on","price":"-1"})", 0},       {R"({"mode":"on","price":"inf"})", 0},
        {R"({"mode":"on","price":"nan"})", 0},      {R"({"mode":"on","price":"1e60"})", 0},
    };
    for (const Case& c : cases) {
        RuxCfg::testPrice = 7;  // "on" mode always writes; any other leaves what was there
        Manager::zazirudar_OnCallback(Record({{"test", c.test}}));
        // Decided from the row's own text, so for "On" and "off" the expected price is the 7 set
        // above and the 0 in the table is not used. For "on" with the price "abc" the 7 must be
        // overwritten with 0.
        const bool on = std::string(c.test).find("\"mode\":\"on\"") != std::string::npos;
        EXPECT_FLOAT_EQ(RuxCfg::testPrice, on ? c.price : 7) << c.test;
        EXPECT_TRUE(std::isfinite(RuxCfg::testPrice));
    }
}

TEST_F(RemoteConfigTest, AdsOpenOnlyForExactlyOn) {
    Manager::zazirudar_OnCallback(Record({{"ad", "ON"}}));
    EXPECT_FALSE(RuxCfg::adOpen());
    // A second record in the same process is applied too, and its value replaces the one before.
    Manager::zazirudar_OnCallback(Record({{"ad", "on"}}));
    EXPECT_TRUE(RuxCfg::adOpen());
}

// A broken block is logged; the blocks after it, the sync and the waiters are not held up.
TEST_F(RemoteConfigTest, ABrokenBlockLeavesTheRestAppliedAndReleasesTheWaiters) {
    // The second switch entry has no type, which breaks its block halfway through, and the test
    // block is not JSON at all. The two blocks after them are sound and must still be applied.
    Manager::zazirudar_OnCallback(Record({
        {"moduleState", "[{\"type\":\"cp1\",\"state\":\"off\"}, {\"state\":\"off\"}]"},
        {"test", "{not json"},
        {"ad", "on"},
        {"onlineParam", Online({{{"key", "Interval"}, {"value", "4"}}})},
    }));
    EXPECT_TRUE(log.Contains("Module switches unreadable"));
    EXPECT_TRUE(log.Contains("Test block unreadable"));
    EXPECT_FALSE(RuxCfg::GetModuleState("cp1"));  // the entry before the broken one stays
    EXPECT_FLOAT_EQ(RuxCfg::testPrice, 0);
    EXPECT_TRUE(RuxCfg::adOpen());
    EXPECT_EQ(RuxCfg::GetOnlineParam<OnLineArgs>().Interval, "4");
    EXPECT_TRUE(RuxCfg::config());
    EXPECT_EQ(released, 1);

    // The entry kept from the first record is removed, so an empty table afterwards shows that the
    // unreadable text added nothing.
    RuxCfg::moduleStates.clear();
    Manager::zazirudar_OnCallback(Record({{"moduleState", "not a list"}, {"ad", "on"}}));
    EXPECT_TRUE(RuxCfg::moduleStates.empty());
}

// A waiter that throws is logged and the next one still runs.
TEST_F(RemoteConfigTest, AThrowingWaiterDoesNotStopTheOthers) {
    // Registered between the fixture's waiter and the counting one below, so a count of 2 proves
    // that the list went on past the exception.
    RuxCfg::WaitForData([] { throw std::runtime_error("boom"); });
    RuxCfg::WaitForData([this] { ++released; });
    Manager::zazirudar_OnCallback(Record({{"ad", "on"}}));
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(RemoteConfigTest, ATextThatIsNoRecordAppliesNothingAndStaysUnsynced) {
    // Four ways to be no record: empty, not JSON, a list where an object is needed, and an object
    // with a value that is itself an object and not a text. The last is refused whole, not just
    // for its "ad" member.
    for (const char* text : {"", "not json", "[1,2]", R"({"ad":{"nested":1}})"}) {
        Manager::zazirudar_OnCallback(text);
        EXPECT_FALSE(RuxCfg::config()) << text;
        EXPECT_FALSE(Manager::config) << text;
    }
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(RuxCfg::adOpen());
    EXPECT_TRUE(log.Contains("Configuration unreadable"));
}

// Hostile answers cost a scan and one log line each, and the log shows only their start.
TEST_F(RemoteConfigTest, ADeeplyNestedOrHugeAnswerIsRefusedWithOneShortLogLine) {
    struct Case {
        std::string text;
        const char* why;
    };
    // 100,000 brackets stay under the size limit of 1,048,576 bytes, so the depth limit has to
    // catch them. 8,000,000 break both limits and are reported as too large, so size is checked
    // before depth. The third text is well-formed and flat, but its filler alone is as long as the
    // limit, so the whole exceeds it and size is the one ground for refusal.
    const Case cases[] = {
        {std::string(100'000, '['), "nested deeper than 64 levels"},
        {std::string(8'000'000, '['), "larger than 1048576 bytes"},
        {"{\"ad\":\"on\",\"extra\":\"" + std::string(platform::kMaxAnswerBytes, 'x') + "\"}",
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        log.Clear();
        Manager::zazirudar_OnCallback(c.text);
        EXPECT_FALSE(RuxCfg::config()) << c.why;
        EXPECT_FALSE(RuxCfg::adOpen()) << c.why;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.why;
        EXPECT_TRUE(log.Contains(c.why)) << c.why;
        // The full size is reported even though the text itself is cut short.
        EXPECT_TRUE(log.Contains("(" + std::to_string(c.text.size()) + " bytes)")) << c.why;
        // The answer runs to 8 MB in one case, so a log line that quoted it whole would break this
        // bound at once.
        for (const auto& line : log.Lines())
            EXPECT_LT(line.text.size(), 700u) << line.text.substr(0, 80);
    }
    EXPECT_EQ(released, 0);

    // Deep nesting inside one block refuses that block; the rest of the record applies.
    log.Clear();
    // Inside the record the brackets are just characters of a text, so the outer parse sees no
    // depth, and about 200,000 bytes in all stay under the size limit. The depth limit applies
    // when the block's own text is parsed. The price, 100,000 nines and an "x", is no number and
    // gives 0.
    Manager::zazirudar_OnCallback(
        Record({{"ad", "on"},
                {"moduleState", std::string(100'000, '[')},
                {"test", R"({"mode":"on","price":")" + std::string(100'000, '9') + "x\"}"}}));
    EXPECT_TRUE(RuxCfg::config());
    EXPECT_TRUE(RuxCfg::adOpen());
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(log.Contains("Module switches unreadable: nested deeper than 64 levels"));
    EXPECT_FLOAT_EQ(RuxCfg::testPrice, 0);
    for (const auto& line : log.Lines())
        EXPECT_LT(line.text.size(), 700u) << line.text.substr(0, 80);
}

TEST_F(RemoteConfigTest, OnlineParametersMergeByNameAndFallBackToDefaults) {
    struct Case {
        platform::Json list;
        std::optional<std::string> startLevel;
    };
    // Where the result is nullopt, one bad entry discards the whole list: the sound StartLevel "2"
    // before the entry without a key is lost as well. This differs from the module switches, where
    // entries ahead of a broken one are kept.
    const std::vector<Case> cases = {
        // A later duplicate wins; names match regardless of letter case.
        {{{{"key", "StartLevel"}, {"value", "1"}}, {{"key", "startlevel"}, {"value", 9}}}, "9"},
        // Names without a field are ignored.
        {{{{"key", "Other"}, {"value", "x"}}, {{"key", "StartLevel"}, {"value", "2"}}}, "2"},
        // An object without a key, a value that fits no text field, not a list: all defaults.
        {{{{"key", "StartLevel"}, {"value", "2"}}, {{"value", "3"}}}, std::nullopt},
        {{{{"key", "StartLevel"}, {"value", {{"a", 1}}}}}, std::nullopt},
        {{{"key", "StartLevel"}, {"value", "2"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Set directly, past the record callback, so that just the reading of the parameters is
        // tested.
        RuxCfg::onlineParam = platform::WriteJson(c.list);
        EXPECT_EQ(RuxCfg::GetOnlineParam<OnLineArgs>().StartLevel, c.startLevel) << c.list;
    }
    RuxCfg::onlineParam = "not json";
    EXPECT_FALSE(RuxCfg::GetOnlineParam<OnLineArgs>().StartLevel);
    EXPECT_TRUE(log.Contains("Online parameters unreadable"));
}

// The persistent manager applies a record once a process: a scene built again (a reload) keeps
// the configuration synced, so what waits for it in the new scene runs at once.
TEST_F(RemoteConfigTest, ASceneBuiltAgainKeepsTheAppliedRecordAndItsWaitersRunAtOnce) {
    Manager::zazirudar_OnCallback(Record({{"ad", "on"}}));
    ASSERT_TRUE(RuxCfg::config());
    // Builds the persistent objects a second time in the same process, as a reload would. The
    // static configuration must survive this, or the waiter below would be held back and later
    // would stay 0.
    platform::CreatePersistentObjects(scene);
    EXPECT_TRUE(RuxCfg::config());
    EXPECT_TRUE(RuxCfg::adOpen());
    int later = 0;
    RuxCfg::WaitForData([&later] { ++later; });
    EXPECT_EQ(later, 1);
}

// On the phone the SDK's record is read once the SDK reports its sync.
TEST_F(RemoteConfigTest, OnThePhoneTheSdksRecordIsAppliedAfterItsSync) {
    // The fixture's waiter was registered before this fake SDK existed, so the single WaitSync
    // call found below is the one DoInit makes.
    FakeJavaSdk sdk(SdkClasses());
    sdk.SetStaticField(Manager::kJavaLaunch, "result",
                       Record({{"moduleState", R"([{"type":"cp3","state":"off"}])"}}));
    Manager::ins()->DoInit();
    auto waits = sdk.CallsTo("rux.CFG.ExApi", "WaitSync");
    ASSERT_EQ(waits.size(), 1u);
    // The record already lies in the static field, but the switch still reads on: DoInit has asked
    // for the sync and must not read the field until the answer comes.
    EXPECT_TRUE(RuxCfg::GetModuleState("cp3"));
    // Answer delivers the SDK's reply and Pump runs the handler, which reads the record; both are
    // needed before the switch changes.
    Answer(waits[0], "Complete");
    Pump();
    EXPECT_FALSE(RuxCfg::GetModuleState("cp3"));
}

// Without the SDK the app's version is the build's own, never empty.
TEST(ConfigurationCheck, QueryValuesAreUrlEncodedInTheirOrder) {
    // There is no fixture here to put the settings back, so they are saved and restored by hand.
    platform::PlatformSettings saved = platform::Settings();
    // Holds characters with a meaning in a query: "&" must become %26, "=" %3D, the space %20 and
    // "#" %23. Left as they are, the "&" would end the appId value early and the "#" would cut off
    // the rest of the query.
    platform::Settings().consoleAppId = "12345678901234567-0042&x=1 #";
    ASSERT_FALSE(platform::BuildVersion().empty());
    EXPECT_EQ(
        Manager::CheckUrl("http://console.test:81"),
        "http://console.test:81/zazirudar/api/check?appId=12345678901234567-0042%26x%3D1%20%23"
        "&locationInfo=1&netType=wifi&version=1.0.0&&&appVersion=" +
            platform::BuildVersion());
    platform::Settings() = saved;
}

// The desktop's configuration check against a server on 127.0.0.1.
class ConfigurationCheckTest : public NetTest {
  protected:
    ConfigurationCheckTest() {
        RuxCfg::WaitForData([this] { ++released; });
    }
    // The manager's first-frame step with the console at `url`, run until its request is done.
    void CheckAt(const std::string& url) {
        // The address has to be set before the first-frame step, which chooses by it between
        // asking the console and loading the shipped record.
        platform::Settings().consoleUrl = url;
        FirstFrameStep();
        ASSERT_TRUE(Settle());
    }
    static void FirstFrameStep() {
        // Cleared so that DoInit does its work again on a manager that has been through it
        // already; a test may call CheckAt several times.
        Manager::ins()->isInit = false;
        Manager::ins()->DoInit();
    }
    static std::string Base(std::string url) { return url.substr(0, url.rfind('/')); }
    int released = 0;
};

TEST_F(ConfigurationCheckTest, ARefusedA500OrGarbageLeavesTheConfigurationUnsynced) {
    server.Serve(Manager::kCheckPath, "server fault", 500);
    // The first address refuses the connection; the second reaches the server and gets the 500 set
    // above.
    const std::string answers[] = {Base(engine::testing::LoopbackServer::RefusedUrl()),
                                   server.Url("")};
    for (const std::string& url : answers) {
        CheckAt(url);
        EXPECT_FALSE(RuxCfg::config()) << url;
        EXPECT_TRUE(log.Contains("Configuration check failed")) << url;
        // Without this the second address would pass on the message the first one left.
        log.Clear();
    }
    // Replaces the 500 on the same path with an answer that arrives but is no JSON, so the failure
    // moves from the request to the reading of the record and the log message changes with it.
    server.Serve(Manager::kCheckPath, "<html>garbage</html>");
    CheckAt(server.Url(""));
    EXPECT_FALSE(RuxCfg::config());
    EXPECT_TRUE(log.Contains("Configuration unreadable"));
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(RuxCfg::adOpen());
    // One hit for the 500 and one for the garbage; the refused connection did not reach this
    // server.
    EXPECT_EQ(server.Hits(Manager::kCheckPath), 2);
}

TEST_F(ConfigurationCheckTest, TheConsolesAnswerIsApplied) {
    server.Serve(Manager::kCheckPath, Record({{"ad", "on"}}));
    CheckAt(server.Url(""));
    EXPECT_TRUE(RuxCfg::config());
    EXPECT_TRUE(RuxCfg::adOpen());
    EXPECT_EQ(released, 1);
}

// Without a console address the record shipped in the data folder applies: synced, ads on,
// the pacing parameters there.
TEST_F(ConfigurationCheckTest, WithoutAnAddressTheShippedRecordIsApplied) {
    std::vector<std::string> asked;
    // Notes which names are asked for and reads the files from the source data folder, so the test
    // applies the real shipped record.
    platform::Core().loadDataText = [&](std::string_view name) {
        asked.emplace_back(name);
        return ReadFile(std::filesystem::path(engine::SourceDataDir()) / name);
    };
    platform::Settings().consoleUrl.clear();
    FirstFrameStep();
    // There is no Settle before these checks: the shipped record is loaded and applied inside the
    // first-frame step itself. Exactly one file is asked for, and no HTTP request is left in
    // flight.
    EXPECT_EQ(asked, (std::vector<std::string>{std::string(Manager::kShippedRecord)}));
    EXPECT_TRUE(RuxCfg::config());
    EXPECT_TRUE(RuxCfg::adOpen());
    EXPECT_EQ(released, 1);
    EXPECT_FLOAT_EQ(RuxCfg::testPrice, 0);
    EXPECT_TRUE(RuxCfg::GetModuleState(RuxCfg::ModuleType::hutui));
    EXPECT_TRUE(RuxCfg::onlineParam);
    EXPECT_EQ(engine::Http::InFlight(), 0u);
}

TEST_F(ConfigurationCheckTest, WithoutAnAddressAndNoShippedRecordItStaysUnsynced) {
    // A loader that finds nothing. The manager must log this and stay unsynced, not apply an empty
    // record.
    platform::Core().loadDataText = [](std::string_view) { return std::optional<std::string>(); };
    platform::Settings().consoleUrl.clear();
    FirstFrameStep();
    EXPECT_FALSE(RuxCfg::config());
    EXPECT_TRUE(log.Contains("No shipped configuration record"));
}

}  // namespace
}  // namespace game::testing
