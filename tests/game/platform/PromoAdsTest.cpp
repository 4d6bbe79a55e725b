/*
 * Drives the promotion manager, the icon and interstitial widgets and the player funnel against
 * lists and pictures from the loopback server. A test serves its answers first, builds widgets,
 * moves the clock with RunFor, applies a configuration with Sync and lets Settle run frames until
 * HTTP is idle. Tests that look at a picture settle twice, since the list must arrive before its
 * picture can be requested. The manager's lists are static and the preferences can outlive a test
 * object, so the fixture empties both before and after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/promo/IconPromo.h"
#include "game/platform/promo/IntersPromo.h"
#include "game/platform/promo/PromoAdsManager.h"
#include "game/platform/promo/PromoPicture.h"
#include "game/platform/sdk/DeviceIdentity.h"
#include "game/platform/services/Seams.h"
#include "tests/engine/media/PictureFixtures.h"

namespace game::testing {
namespace {

using Rux::SDK::PromoAds::D_promo;
using Rux::SDK::PromoAds::Manager;

// A 4 x 4 picture whose upper half is fully transparent and lower half opaque red.
std::vector<uint8_t> HalfClearPng() {
    std::vector<uint8_t> rgba;
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 4; ++x) {
            const uint8_t a = row < 2 ? 0 : 255;
            rgba.insert(rgba.end(), {255, 0, 0, a});
        }
    }
    return engine::testing::EncodePng(4, 4, rgba);
}

// The promotion manager and widgets against the loopback console; links the game would open
// are recorded instead.
class PromoAdsTest : public NetTest {
  protected:
    PromoAdsTest() {
        engine::PlayerPrefs::DeleteAll();
        Manager::iconPromoList.clear();
        Manager::intersPromoList.clear();
        platform::Settings().promoConsoleUrl = server.Url("");
        platform::Core().openUrl = [this](const std::string& url) { opened.push_back(url); };
        canvas = &engine::Canvas::Create(scene, "Canvas");
    }
    ~PromoAdsTest() override {
        Manager::iconPromoList.clear();
        Manager::intersPromoList.clear();
        engine::PlayerPrefs::DeleteAll();
    }
    // Applies a configuration record (JSON members, texts).
    void Sync(const std::string& members) {
        // Members are spliced in after the ad switch: "promoStartTime":"0", passed with its
        // quotes, gives {"ad":"on","promoStartTime":"0"}. The text is not escaped, so callers
        // supply valid JSON members.
        Rux::SDK::zazirudar::Manager::zazirudar_OnCallback(
            "{\"ad\":\"on\"" + (members.empty() ? "" : "," + members) + "}");
    }
    // The app has run for `seconds` of real time.
    void RunFor(double seconds) {
        // Set takes a position on the clock, not a step, which lets a later case go back from 30
        // to 10 seconds. The frame then adds another 1/60 s.
        clock.Set(seconds);
        Frame();
    }
    void ServeIcons(const std::string& list) { server.Serve("/api/promo/icon", list); }
    IconPromo& NewIcon(const std::string& name) {
        engine::GameObject& o = scene.CreateObject(name);
        o.transform().SetParent(&canvas->transform(), false);
        o.AddComponent<engine::RectTransform>();
        auto& image = o.AddComponent<GifImage>();
        auto& icon = o.AddComponent<IconPromo>();
        icon.gifImage = &image;
        return icon;
    }
    std::string Record(int id, const std::string& title, const std::string& click = "",
                       const std::string& picture = "") {
        // One picture address fills both the icon and the portrait member, so the same record
        // suits either widget. The extra unknownMember shows that unfamiliar members are
        // tolerated. Title and addresses are pasted unescaped, so they must hold no quotes or
        // backslashes.
        return "{\"id\":" + std::to_string(id) + ",\"title\":\"" + title + "\",\"clickUrl\":\"" +
               click + "\",\"iconPicUrl\":\"" + picture + "\",\"portraitPicUrl\":\"" + picture +
               "\",\"unknownMember\":[1,2]}";
    }

    engine::Canvas* canvas = nullptr;
    std::vector<std::string> opened;
};

TEST_F(PromoAdsTest, TheListAddressesCarryTheirQueryAndTheIconListIsFetchedAtStart) {
    const std::string device = platform::DeviceUniqueIdentifier();
    EXPECT_EQ(Manager::iconURL(),
              server.Url("/api/promo/icon?os=other&version=1.0.3&deviceId=" + device));
    EXPECT_EQ(Manager::intersURL(),
              server.Url("/api/promo/inters?os=other&version=1.0.3&deviceId=" + device));
    ServeIcons("[" + Record(7, "a") + "," + Record(8, "b") + "]");
    // Settle alone would find nothing in flight and stop waiting at once, so a frame runs first to
    // let the manager start its request.
    Frame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Hits("/api/promo/icon"), 1);
    ASSERT_EQ(Manager::iconPromoList.size(), 2u);
    EXPECT_EQ(Manager::iconPromoList[0].id, 7);
    EXPECT_EQ(Manager::iconPromoList[1].title, "b");

    // Without a console nothing is asked for.
    platform::Settings().promoConsoleUrl.clear();
    EXPECT_EQ(Manager::iconURL(), "");
}

TEST_F(PromoAdsTest, IconsShowOnlyWithAdsTheSwitchNoOpenTodayAndAfterTheStartDelay) {
    struct Case {
        std::string members;
        double syncAt;
        std::string showTime;  // empty: none stored
        bool ready;
    };
    const std::string yesterday = engine::DateTime::Now().AddDays(-1).ToString();
    const std::string today = engine::DateTime::Now().ToString();
    // The delay counts from the app's start, not from the arrival of the configuration: with 30
    // set and a sync at 30 s, promotions are ready at once. Without promoStartTime it is 180 s, so
    // 179 fails and 180 passes, while text that is no number gives no delay. A stored show time
    // blocks when it falls on today, and one that cannot be read counts as none.
    const Case cases[] = {
        {"\"promoStartTime\":\"30\"", 30, "", true},
        {"\"promoStartTime\":\"30\"", 10, "", false},
        {"", 179, "", false},
        {"", 180, "", true},
        {"\"promoStartTime\":\"abc\"", 0, "", true},
        {"\"promoStartTime\":\"0\"", 5, yesterday, true},
        {"\"promoStartTime\":\"0\"", 5, today, false},
        {"\"promoStartTime\":\"0\"", 5, "garbage", true},
        {"\"promoStartTime\":\"0\",\"moduleState\":\"[{\\\"type\\\":\\\"hutui\\\",\\\"state\\\":"
         "\\\"off\\\"}]\"",
         5, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members + " at " + std::to_string(c.syncAt) + " " + c.showTime);
        engine::PlayerPrefs::DeleteAll();
        RuxCfg::moduleStates.clear();
        if (!c.showTime.empty()) engine::PlayerPrefs::SetString(Manager::kShowTimeKey, c.showTime);
        RunFor(c.syncAt);
        Sync(c.members);
        EXPECT_EQ(Manager::adReady(), c.ready);
    }
    // Ads shielded.
    RuxCfg::moduleStates.clear();
    // With the last case's off state cleared, no show time stored and the start delay at 0, the
    // shield alone has to make adReady false.
    Rux::CFG::Api::_shield = true;
    EXPECT_FALSE(Manager::adReady());
}

TEST_F(PromoAdsTest, TwoIconWidgetsShowTwoRecordsInListOrderAndAClickOpensItsWebAddressOnly) {
    server.Serve("/icon.png", std::string(reinterpret_cast<const char*>(HalfClearPng().data()),
                                          HalfClearPng().size()));
    const std::string picture = server.Url("/icon.png");
    ServeIcons("[" + Record(1, "first", "https://promo.example/one", picture) + "," +
               Record(2, "second", "market://details?id=x", picture + "?b") + "]");
    IconPromo& a = NewIcon("IconA");
    IconPromo& b = NewIcon("IconB");
    RunFor(1);
    Sync("\"promoStartTime\":\"0\"");
    // The first Settle brings in the list, and its closing frame lets the widgets start on their
    // pictures; the second waits for those downloads.
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(a.d_promo && b.d_promo);
    // Each widget asked in turn and got the next record.
    IconPromo& first = a.d_promo->id == 1 ? a : b;
    IconPromo& second = a.d_promo->id == 1 ? b : a;
    EXPECT_EQ(second.d_promo->id, 2);
    EXPECT_TRUE(first.gameObject().activeSelf());
    ASSERT_NE(first.gifImage->sprite(), nullptr);
    EXPECT_EQ(first.gifImage->sprite()->width, 4);
    EXPECT_TRUE(log.Contains("IconPromo adReady = True"));

    second.OnClick();  // not a web address: nothing opens
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("not opening a link that is not a web address: market://"));
    first.OnClick();
    EXPECT_THAT(opened, ::testing::ElementsAre("https://promo.example/one"));
    // An opened promotion hides promotions for the rest of the day.
    EXPECT_FALSE(Manager::adReady());
}

TEST_F(PromoAdsTest, AnHtmlAnswerLeavesTheWidgetHiddenAndALateAnswerFindsNoWidget) {
    ServeIcons("<html><body>502 Bad Gateway</body></html>");
    IconPromo& icon = NewIcon("Icon");
    RunFor(1);
    Sync("\"promoStartTime\":\"0\"");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(icon.gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("is not a promotion list"));
    EXPECT_FALSE(icon.d_promo);

    // A widget destroyed while its list is on the way: its record reaches a handler that finds
    // no widget and does nothing.
    Manager::iconPromoList.clear();
    ServeIcons("[" + Record(3, "late") + "]");
    IconPromo& gone = NewIcon("Gone");
    // The configuration applied above still holds, so one frame is enough for the new widget to
    // ask; destroying it now leaves the request in flight without its owner.
    Frame();
    scene.Destroy(gone.gameObject());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Manager::iconPromoList.empty());
}

// Megabytes of "[" from the console, or a list past the answer bound, cost the frame a scan
// and one short log line an answer; the widget stays hidden.
TEST_F(PromoAdsTest, ADeeplyNestedOrHugeListIsRefusedWithOneShortLogLine) {
    std::string wide = "[" + Record(1, "a");
    // Grows one record at a time until it just passes the byte bound. The JSON stays well formed
    // and shallow, so size is the only ground for refusing it.
    while (wide.size() <= platform::kMaxAnswerBytes)
        wide += "," + Record(2, "b");
    wide += "]";
    struct Case {
        std::string answer;
        const char* why;
    };
    // The first answer is 100000 bytes, under the 1048576 limit, so depth decides. The second
    // opens 102 arrays in all around and after a valid record: one outer, one inner and 100 more.
    // Eight million brackets break both limits and are reported as too large, so size takes
    // precedence over depth.
    const Case cases[] = {
        {std::string(100'000, '['), "nested deeper than 64 levels"},
        {"[" + Record(1, "a") + ",[" + std::string(100, '[') + "]", "nested deeper than 64 levels"},
        {std::string(8'000'000, '['), "larger than 1048576 bytes"},
        {wide, "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        Manager::iconPromoList.clear();
        log.Clear();
        // Hits add up over the cases, so each case compares its refusals with the difference
        // rather than with a total.
        const int hitsBefore = server.Hits("/api/promo/icon");
        ServeIcons(c.answer);
        IconPromo& icon = NewIcon("Icon");
        RunFor(1);
        Sync("\"promoStartTime\":\"0\"");
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(icon.gameObject().activeSelf()) << c.why;
        EXPECT_TRUE(Manager::iconPromoList.empty()) << c.why;
        // One line for each answer (the manager's first load at start, then the widget's).
        int refusals = 0;
        for (const auto& line : log.Lines()) {
            // Holds for each captured line, not just the refusals, so a log that echoed the whole
            // answer would fail here.
            EXPECT_LT(line.text.size(), 800u) << line.text.substr(0, 80);
            if (line.text.find("is not a promotion list") == std::string::npos) continue;
            ++refusals;
            EXPECT_THAT(line.text, ::testing::HasSubstr(c.why));
        }
        EXPECT_EQ(refusals, server.Hits("/api/promo/icon") - hitsBefore) << c.why;
        // Without this check, zero refusals and zero hits would count as a match.
        EXPECT_GT(refusals, 0) << c.why;
        scene.Destroy(icon.gameObject());
    }
}

TEST_F(PromoAdsTest, AClickOnATransparentPixelOfTheInterstitialOpensNothing) {
    const std::vector<uint8_t> png = HalfClearPng();
    server.Serve("/inters.PNG", std::string(png.begin(), png.end()));
    server.Serve(
        "/api/promo/inters",
        "[" + Record(5, "full", "https://promo.example/full", server.Url("/inters.PNG")) + "]");
    engine::GameObject& o = scene.CreateObject("Inters");
    o.transform().SetParent(&canvas->transform(), false);
    o.AddComponent<engine::RectTransform>();
    engine::GameObject& pictureObject = scene.CreateObject("Picture");
    pictureObject.transform().SetParent(&o.transform(), false);
    pictureObject.AddComponent<engine::RectTransform>();
    auto& image = pictureObject.AddComponent<GifImage>();
    auto& pointer = pictureObject.AddComponent<IPointer>();
    auto& inters = o.AddComponent<IntersPromo>();
    inters.gifImage = &image;
    inters.pointer = &pointer;
    Frame();  // asks for a record without waiting for the configuration
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(inters.promo);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(image.rectTransform()->sizeDelta(), engine::Vector2(4, 4));
    ASSERT_TRUE(pointer.onClick);

    // Doubling the scale draws the 4 x 4 picture as 8 x 8, reaching 4 units each way from the
    // centre, so a click offset has to be halved before a pixel is looked up.
    image.transform().setLocalScale({2, 2, 1});
    // Halved, (0, 2) becomes (0, 1), in the clear upper half, and opens nothing; (1, -1) becomes
    // (0.5, -0.5), in the red half, and opens. (-3.9, -3.9) lands at (-1.95, -1.95), just inside
    // the edge, while (0, -4.5) gives -2.25 down and (9, -1) gives 4.5 across, both outside.
    struct Click {
        engine::Vector2 at;
        bool opens;
    };
    // Offsets from the centre in reference units; the picture is drawn twice its size.
    for (Click c : {Click{{0, 2}, false}, Click{{-3, 3}, false}, Click{{1, -1}, true},
                    Click{{-3.9f, -3.9f}, true}, Click{{0, -4.5f}, false}, Click{{9, -1}, false}}) {
        opened.clear();
        pointer.position = c.at;
        pointer.onClick();
        EXPECT_EQ(!opened.empty(), c.opens) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PromoAdsTest, ThePlayerFunnelMarksTheFirstStartAndReturningPlayers) {
    struct Case {
        std::optional<int> stored;
        int after;
        std::vector<const char*> sent, notSent;
    };
    // A missing key means a first start and becomes 1. A stored 1 stays as it is and reports
    // neither start event, 2 moves on to 3 as a returning player, and 3 stays 3.
    const Case cases[] = {
        {std::nullopt, 1, {"NEW_LOAD_START"}, {"OLD_LOAD_START", "OLD_MAIN"}},
        {1, 1, {}, {"NEW_LOAD_START", "OLD_LOAD_START"}},
        {2, 3, {"OLD_LOAD_START", "OLD_MAIN"}, {"NEW_LOAD_START"}},
        {3, 3, {"OLD_LOAD_START", "OLD_MAIN"}, {"NEW_LOAD_START"}},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt(Manager::kPlayerNewKey, *c.stored);
        log.Clear();
        // A further manager is built in a scene of its own and Start is called directly, so no
        // frame is needed. The fixture's scene must be made current again before this one goes out
        // of scope.
        engine::Scene fresh;
        fresh.MakeCurrent();
        engine::GameObject& o = fresh.CreateObject("PromoAdsCopy");
        o.AddComponent<Manager>().Start();
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Manager::kPlayerNewKey), c.after);
        for (const char* id : c.sent)
            EXPECT_TRUE(log.Contains(id)) << id;
        for (const char* id : c.notSent)
            EXPECT_FALSE(log.Contains(id)) << id;
        fresh.Unload();
        scene.MakeCurrent();
    }
}

TEST(PromoPicture, GifNamesAreToldByTheirLastPart) {
    // The part after the last dot decides, whatever its letter case, and must match in full:
    // a.gifs fails, and a bare gif has no dot.
    EXPECT_TRUE(IsGifName("http://x/a.GIF"));
    EXPECT_TRUE(IsGifName("a.png.gif"));
    EXPECT_FALSE(IsGifName("http://x/a.PNG"));
    EXPECT_FALSE(IsGifName("gif"));
    EXPECT_FALSE(IsGifName("a.gif.png"));
    EXPECT_FALSE(IsGifName("a.gifs"));
}

}  // namespace
}  // namespace game::testing
