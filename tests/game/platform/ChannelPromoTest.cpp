/*
 * Puts promotion widgets into a scene, hands them a configuration through the SDK callback and
 * checks what they show, open and report. Sync passes the entry list in as text; ReadList turns it
 * into entries, the widgets choose among them by weight using scores shared by their class, and a
 * click builds the link from the chosen entry. Widgets are created and given a frame before Sync,
 * since they stay hidden until a configuration arrives. The shared scores are static, so the
 * fixture clears them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/promo/ChannelPromo.h"
#include "game/platform/promo/ChannelPromoOppo.h"
#include "game/platform/promo/PromoAdsManager.h"
#include "tests/engine/media/PictureFixtures.h"

namespace game::testing {
namespace {

using engine::FakeJavaSdk;
using platform::Json;

constexpr const char* kItemTemplate = "Test/ChannelPromoItem";

// Builds one configuration entry. The weight is passed as text because the tests also need values
// that are not whole numbers, and {0} in the rule is where the package name goes.
Json Entry(const std::string& package, const std::string& value, const std::string& icon = "",
           const std::string& rule = "market://details?id={0}", const std::string& id = "") {
    return Json{{"promoName", "App " + package},
                {"promoPackageName", package},
                {"promoIconUrl", icon},
                {"promoValue", value},
                {"channelPackage", "com.store"},
                {"channelRule", rule},
                {"id", id}};
}

// Channel promotion widgets in a scene, the configuration applied by hand.
class ChannelPromoTest : public NetTest {
  protected:
    ChannelPromoTest() {
        // Scores are kept per widget class, not per widget, so those left by an earlier test would
        // change which entries come first.
        ChannelPromo1::showDic.reset();
        ChannelPromo2::showDic.reset();
        ChannelPromo3::showDic.reset();
        canvas = &engine::Canvas::Create(scene, "Canvas");
        // The template registry is global and outlives the fixture, so only the first test to get
        // here registers the template.
        if (!engine::Templates::Has(kItemTemplate)) {
            engine::Templates::Register(kItemTemplate, [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                auto& image = root.AddComponent<GifImage>();
                root.AddComponent<ChannelPromoItem>().gifImage = &image;
                // The template root is inactive, so a copy stays hidden until a widget turns it
                // on.
                root.SetActive(false);
            });
        }
    }
    ~ChannelPromoTest() override {
        ChannelPromo1::showDic.reset();
        ChannelPromo2::showDic.reset();
        ChannelPromo3::showDic.reset();
    }
    // A string is passed on as it stands, so a test can send text that is not JSON; any other
    // value is written as JSON first.
    void Sync(const Json& list, const std::string& modules = "[]") {
        Json record{{"ad", "on"}, {"moduleState", modules}};
        record["channelPromo"] =
            list.is_string() ? list.get<std::string>() : platform::WriteJson(list);
        Rux::SDK::zazirudar::Manager::zazirudar_OnCallback(platform::WriteJson(record));
    }
    engine::GameObject& Child(const std::string& name) {
        engine::GameObject& o = scene.CreateObject(name);
        o.transform().SetParent(&canvas->transform(), false);
        o.AddComponent<engine::RectTransform>();
        return o;
    }
    // Builds a single-icon widget. Its object is inactive while it is put together, so the widget
    // is first active with promoItem already set.
    ChannelPromo1& One(const std::string& name = "CP1") {
        engine::GameObject& o = Child(name);
        o.SetActive(false);
        engine::GameObject& itemObject = Child(name + "Item");
        itemObject.transform().SetParent(&o.transform(), false);
        auto& image = itemObject.AddComponent<GifImage>();
        auto& item = itemObject.AddComponent<ChannelPromoItem>();
        item.gifImage = &image;
        auto& widget = o.AddComponent<ChannelPromo1>();
        widget.promoItem = &item;
        o.SetActive(true);
        return widget;
    }
    // Builds a widget that fills bgContent with copies of the item template. Its fields are set
    // after the component is added, so no frame may run before this returns.
    template <typename W>
    W& Group(const std::string& name) {
        engine::GameObject& o = Child(name);
        engine::GameObject& content = Child(name + "Content");
        content.transform().SetParent(&o.transform(), false);
        auto& widget = o.AddComponent<W>();
        widget.bgContent = &content;
        widget.itemPrefab = kItemTemplate;
        return widget;
    }
    static size_t Items(ChannelPromoGroup& g) { return g.bgContent->transform().childCount(); }

    engine::Canvas* canvas = nullptr;
};

TEST_F(ChannelPromoTest, EntriesWithoutAWholePositiveWeightAreDropped) {
    // Only "3" is a whole number above zero; zero, a negative, a fraction, an empty text and a
    // letter are each dropped without failing the list.
    const Json list = Json::array({Entry("a", "0"), Entry("b", "-2"), Entry("c", "1.5"),
                                   Entry("d", ""), Entry("e", "3"), Entry("f", "x")});
    std::vector<ChannelPromoData> kept = ChannelPromoData::ReadList(platform::WriteJson(list));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].promoPackageName, "e");
    // Text that is no JSON and JSON that is no list both throw, whereas a bad weight only costs
    // its own entry.
    EXPECT_THROW(ChannelPromoData::ReadList("<html></html>"), platform::JsonError);
    EXPECT_THROW(ChannelPromoData::ReadList("{\"a\":1}"), platform::JsonError);

    // Only such entries: the widgets are destroyed once the configuration is synced.
    One();
    Group<ChannelPromo2>("CP2");
    Frame();
    Sync(Json::array({Entry("a", "0"), Entry("c", "1.5")}));
    Frame();
    // The search covers inactive objects too, so null means the widget is gone and not merely
    // hidden.
    EXPECT_EQ(scene.FindIncludingInactive("CP1"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("CP2"), nullptr);
}

TEST_F(ChannelPromoTest, AListThatIsNotJsonLeavesTheWidgetHidden) {
    ChannelPromo1& widget = One();
    Frame();
    Sync(Json("<html>502</html>"));
    Frame();
    // An unreadable list hides the widget but keeps it, unlike a readable list with no usable
    // entry, which destroys it.
    ASSERT_NE(scene.FindIncludingInactive("CP1"), nullptr);
    EXPECT_FALSE(widget.gameObject().activeSelf());
}

TEST_F(ChannelPromoTest, WeightsOneAndTwoShowInTheRatioOneToTwo) {
    ChannelPromo1& widget = One();
    Frame();
    Sync(Json::array({Entry("light", "1"), Entry("heavy", "2")}));
    ASSERT_TRUE(widget.gameObject().activeSelf());
    std::map<std::string, int> shown;
    for (int i = 0; i < 300; ++i) {
        shown[widget.promoItem->promoData.promoPackageName]++;
        widget.ShowIcon();  // what a click does once the target is opened
    }
    // The weights add up to 3, so 300 shows give 300 * 2 / 3 = 200 and 300 * 1 / 3 = 100. The
    // tolerance of 1 holds only because the choice follows running scores; a random draw would
    // stray further.
    EXPECT_NEAR(shown["heavy"], 200, 1);
    EXPECT_NEAR(shown["light"], 100, 1);
}

TEST_F(ChannelPromoTest, GroupsShowUpToTheirLimitAndShareTheirClassScores) {
    Json seven = Json::array();
    for (int i = 0; i < 7; ++i)
        seven.push_back(Entry("app" + std::to_string(i), "1"));
    auto& two = Group<ChannelPromo2>("CP2");
    auto& three = Group<ChannelPromo3>("CP3");
    Frame();
    Sync(seven);
    // Both groups get the same seven entries: the first class stops at its limit of 4, the other
    // has room for all 7. Their scores are separate, so neither changes the other's choice.
    EXPECT_EQ(Items(two), 4u);
    EXPECT_EQ(Items(three), 7u);
    // A second widget of the class starts from the first one's scores: the three unshown first.
    auto& again = Group<ChannelPromo2>("CP2b");
    Frame();
    // The first widget used up four of the seven, so app4, app5 and app6 are due next and the
    // fourth place goes to one already shown. Only their presence is checked, not their order.
    ASSERT_EQ(Items(again), 4u);
    std::vector<std::string> packages;
    for (engine::Transform* t : again.bgContent->transform().children())
        packages.push_back(
            t->gameObject().GetComponent<ChannelPromoItem>()->promoData.promoPackageName);
    for (const char* unshown : {"app4", "app5", "app6"})
        EXPECT_THAT(packages, ::testing::Contains(unshown));
}

TEST_F(ChannelPromoTest, AClickOpensTheStoreLinkOrWebAddressBuiltFromTheEntry) {
    FakeJavaSdk sdk(SdkClasses());
    // A picture of 2 by 2 pixels with four bytes each, 16 bytes in all. The items need a real
    // picture because they take no click before their icon has loaded.
    const std::vector<uint8_t> png =
        engine::testing::EncodePng(2, 2, std::vector<uint8_t>(16, 255));
    server.Serve("/i.png", std::string(png.begin(), png.end()));
    const std::string icon = server.Url("/i.png");
    struct Case {
        std::string rule;
        const char* method;  // none: nothing opens
        std::vector<std::string> args;
    };
    // The first rule goes to StartUri together with the store's package, the second to LoadUrl.
    // The others open nothing: one contains "http" without starting with it, one has a space in
    // the link, and "{0}" alone becomes "com.game.x", which has no scheme.
    const Case cases[] = {
        {"market://details?id={0}", "StartUri", {"market://details?id=com.game.x", "com.store"}},
        {"https://promo.example/x?ref=http", "LoadUrl", {"https://promo.example/x?ref=http"}},
        {"javascript:alert('http')", nullptr, {}},
        {"market://details?id={0} --flag", nullptr, {}},
        {"{0}", nullptr, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string picture = icon + "?" + std::to_string(++n);  // not in the cache yet
        engine::GameObject& o = Child("Item");
        auto& image = o.AddComponent<GifImage>();
        auto& item = o.AddComponent<ChannelPromoItem>();
        item.gifImage = &image;
        item.eventTag = "CP2";
        int after = 0;
        item.onClick = [&after](ChannelPromoItem&) { ++after; };
        ChannelPromoData entry = ChannelPromoData::ReadList(
            platform::WriteJson(Json::array({Entry("com.game.x", "1", picture, c.rule, "77")})))[0];
        item.Show(entry);
        item.OnClick();  // not clickable before its icon arrives
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(item.clickable());
        // Drops the calls made while the item was shown, so that those found below come from the
        // click.
        sdk.ClearCalls();
        item.OnClick();
        // The link is looked for a few frames after the click, so the test does not depend on it
        // opening within the click itself.
        Frame();
        Frame();
        Frame();
        auto calls = c.method ? sdk.CallsTo("rux.tools.hostkit.AppHelper", c.method)
                              : std::vector<FakeJavaSdk::Call>{};
        if (c.method) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_THAT(calls[0].args, ::testing::ElementsAreArray(std::vector<engine::JavaArg>(
                                           c.args.begin(), c.args.end())));
        } else {
            // Both ways of opening are checked, since a refused rule must not slip from one to the
            // other.
            EXPECT_TRUE(sdk.CallsTo("rux.tools.hostkit.AppHelper", "StartUri").empty());
            EXPECT_TRUE(sdk.CallsTo("rux.tools.hostkit.AppHelper", "LoadUrl").empty());
        }
        EXPECT_EQ(after, 1);  // the widget's follow-up runs whatever the open did
        // onClick holds a reference to after, a local of this pass of the loop, so the item has to
        // be gone before the next pass begins.
        scene.Destroy(o);
        Frame();
    }
}

// A rule of many {0} is built in one pass and makes no link past the bound.
TEST(ChannelPromoTarget, EveryPlaceholderIsReplacedAndALinkPastTheBoundIsRefused) {
    ChannelPromoData entry;
    entry.promoPackageName = "com.game.x";
    entry.channelRule = "market://details?id={0}&ref={0}";
    auto target = entry.OpenTarget();
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->web);
    EXPECT_EQ(target->uri, "market://details?id=com.game.x&ref=com.game.x");

    engine::LogCapture log;
    // The link begins with 20 + 200 bytes and each "&r={0}" adds 3 + 200, so the 20th repeat takes
    // it to 4280, past the bound of 4096, long before the thousandth.
    entry.promoPackageName = std::string(200, 'p');
    entry.channelRule = "market://details?id={0}";
    for (int i = 0; i < 1000; ++i)
        entry.channelRule += "&r={0}";
    EXPECT_FALSE(entry.OpenTarget());
    EXPECT_TRUE(log.Contains("not opening a store link longer than 4096 bytes"));
    // Hundreds of thousands of {0} and nothing else: no link, at once.
    entry.promoPackageName.clear();
    entry.channelRule.clear();
    for (int i = 0; i < 300'000; ++i)
        entry.channelRule += "{0}";
    EXPECT_FALSE(entry.OpenTarget());
}

TEST_F(ChannelPromoTest, TheBoardReversesAtOnceAndTheShowButtonReturnsOnlyAtZero) {
    auto& three = Group<ChannelPromo3>("CP3");
    three.board = &Child("Board");
    three.showButton = &Child("Show");
    three.hideButton = &Child("Hide");
    Frame();  // hidden until a configuration; shown here by hand
    three.gameObject().SetActive(true);
    three.ShowBoard();
    EXPECT_FALSE(three.showButton->activeSelf());
    // Six frames at 50 units each bring the board from 0 to 300.
    for (int i = 0; i < 6; ++i)
        Frame();
    const float out = three.board->transform().localPosition().x;
    EXPECT_NEAR(out, 300, 1);  // 50 units a frame at 60 frames a second
    // Turning back must start from where the board stands: one frame later it is at 300 - 50 =
    // 250, and the show button is still hidden because the board is not home yet.
    three.HideBoard();
    Frame();
    EXPECT_NEAR(three.board->transform().localPosition().x, out - 50, 1);
    EXPECT_FALSE(three.showButton->activeSelf());
    // Five more frames would cover the remaining 250 units; the rest show that the board stops at
    // 0 and does not run past it, which is why the position is compared exactly.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(three.board->transform().localPosition().x, 0);
    EXPECT_TRUE(three.showButton->activeSelf());
    EXPECT_FALSE(three.hideButton->activeSelf());
}

TEST_F(ChannelPromoTest, TheOppoButtonStaysOnlyOnOppoChannels) {
    for (auto [channel, kept] : {std::pair{"test", false}, {"huawei", false}, {"xx-oppo2", true}}) {
        std::optional<FakeJavaSdk> sdk;
        if (std::string(channel) != "test") {
            sdk.emplace(SdkClasses());
            sdk->Returns("rux.APP.ExApi", "Channel", channel);
        }
        engine::GameObject& o = Child(std::string("Oppo") + channel);
        o.AddComponent<ChannelPromo_oppo>();
        Frame();
        EXPECT_EQ(scene.FindIncludingInactive(std::string("Oppo") + channel) != nullptr, kept)
            << channel;
    }
}

// Both promotion modules report under the install's bundle identifier and the channel; the
// identifier is a platform setting ("com.zorvan.drift" as shipped).
TEST_F(ChannelPromoTest, ReportsCarryTheBundleIdentifierAndTheChannel) {
    // The identifier and the channel are joined by "-", and without the SDK the channel is "test".
    EXPECT_EQ(ChannelPromoData::channel(), "com.zorvan.drift-test");
    EXPECT_EQ(Rux::SDK::PromoAds::Manager::channel(), "com.zorvan.drift-test");
    // Changed after both channels were already read once, so the report below shows that the
    // identifier is looked up each time and not remembered.
    platform::Settings().bundleIdentifier = "org.example.game";
    ChannelPromoData::Event("CP2-Awake");
    EXPECT_TRUE(log.Contains(R"("what":"org.example.game-test-CP2-Awake")"));
    EXPECT_TRUE(log.Contains(R"("channelid":"org.example.game-test")"));
}

}  // namespace
}  // namespace game::testing
