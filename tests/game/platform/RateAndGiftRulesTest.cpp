/*
 * Pins down small rule sets as tables: which gift codes pay and for which kind, how used marks and
 * the comment date are read back, and which store a channel opens. The gift, date and store table
 * tests call static functions directly; the link test needs the platform fixture, because it sets
 * the channel and reads the opened link through the fake SDK.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "game/platform/rating/CommentDate.h"
#include "game/platform/rating/GiftCodes.h"
#include "game/platform/rating/RateApp.h"

namespace game::testing {
namespace {

using engine::FakeJavaSdk;

TEST(GiftCodes, CodesAreCheckedByCharactersAndAsciiDigits) {
    const auto& p = GiftCodes::settings().prefixes;
    struct Case {
        std::string code, marks;
        int kind;
        const char* refusal;
    };
    // A code is 11 characters: a five-character prefix and six ASCII digits, where 000000 is
    // refused while 000001 and 999999 pass. The kind is the prefix index plus 1, and the mark at
    // that same index tells whether it was used: with nyn, p[1] is refused while p[0] still gives
    // kind 1.
    const Case cases[] = {
        {"", "nnn", 0, "兑换码不能为空"},
        {p[0] + "00001", "nnn", 0, "无效的兑换码"},    // 10 characters
        {p[0] + "0000011", "nnn", 0, "无效的兑换码"},  // 12
        {p[0] + "000000", "nnn", 0, "无效的兑换码"},
        {p[0] + "000001", "nnn", 1, ""},
        {p[1] + "999999", "nnn", 2, ""},
        {p[2] + "500000", "nnn", 3, ""},
        {p[1] + "000001", "nyn", 0, "该兑换码已失效"},
        {p[0] + "000001", "nyn", 1, ""},
        {p[2] + "000001", "nyx", 0, "该兑换码已失效"},  // any mark but "n" is used
        {"zvcoi000001", "nnn", 0, "无效的兑换码"},      // letter case counts
        {"ABCDE000001", "nnn", 0, "无效的兑换码"},
        {p[0] + "+00001", "nnn", 0, "无效的兑换码"},
        {p[0] + " 00001", "nnn", 0, "无效的兑换码"},
        {p[0] + "00000１", "nnn", 0, "无效的兑换码"},   // a full-width digit
        {p[0] + "0000\xff", "nnn", 0, "无效的兑换码"},  // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + c.marks);
        GiftCodes::Check check = GiftCodes::CheckCode(c.code, c.marks);
        EXPECT_EQ(check.kind, c.kind);
        EXPECT_EQ(check.refusal, c.refusal);
    }

    // A prefix of five Chinese characters is five characters, not fifteen bytes.
    const GiftCodes::Settings saved = GiftCodes::settings();
    GiftCodes::settings().prefixes[1] = "礼包兑换码";
    // Counted in characters this is 5 + 6 = 11, and index 1 gives kind 2. The next code lacks one
    // prefix character, which leaves 10, so it is refused.
    EXPECT_EQ(GiftCodes::CheckCode("礼包兑换码000123", "nnn").kind, 2);
    EXPECT_EQ(GiftCodes::CheckCode("礼包兑换000123", "nnn").refusal, "无效的兑换码");
    GiftCodes::settings() = saved;
}

// Marks of another shape than the game writes may have named any kind: every kind counts as
// used, so that none pays twice.
TEST(GiftCodes, DamagedMarksCountEveryKindAsUsed) {
    for (const char* marks : {"nnn", "nyn", "yyy", "ynn"})
        EXPECT_EQ(GiftCodes::NormaliseMarks(marks), marks);
    for (const char* damaged : {"", "yy", "y", "n", "nnyy", "nnnn", "n?n", "NNN", " nnn", "nn\n"})
        EXPECT_EQ(GiftCodes::NormaliseMarks(damaged), "yyy") << damaged;
    // The explicit length keeps the zero byte and so makes three characters; it is the content,
    // not the length, that fails.
    EXPECT_EQ(GiftCodes::NormaliseMarks(std::string("nn\0", 3)), "yyy");
    EXPECT_EQ(GiftCodes::CheckCode(GiftCodes::settings().prefixes[2] + "000001", "yyy").refusal,
              "该兑换码已失效");
}

TEST(CommentDate, TheStoredForm) {
    // The time of day is dropped, and month and day are not padded with zeros.
    EXPECT_EQ(CommentDate::Of(engine::DateTime(2024, 3, 9, 23, 59, 0)).ToString(), "2024,3,9");
    ASSERT_TRUE(CommentDate::Parse("2024,12,31"));
    // Parse wants exactly three plain numbers that form a real date: 2023 had no 29 February, and
    // a blank, a sign or a five-digit year is refused.
    for (const char* bad : {"", "-", "2024,3", "2024,3,9,1", "2024,0,9", "2023,2,29", "a,b,c",
                            "2024, 3,9", "2024,3,+9", "99999,1,1"})
        EXPECT_FALSE(CommentDate::Parse(bad)) << bad;
}

TEST(RateApp, TheStoreTableByChannel) {
    EXPECT_EQ(RateApp::marketMap().size(), 35u);
    EXPECT_EQ(RateApp::MarketOf("oppo").marketPackageName, "com.oppo.market");
    EXPECT_EQ(RateApp::MarketOf("xiaomiGame").marketName, "小米游戏中心");
    EXPECT_EQ(RateApp::MarketOf("zhongxing").marketPackageName, "zte.com.market");
    EXPECT_EQ(RateApp::MarketOf("baidu2").marketName, "百度手机助手");
    EXPECT_EQ(RateApp::MarketOf("baidu2").marketPackageName, "com.baidu.appsearch");
    engine::LogCapture log;
    // The lookup is exact on letter case; a miss returns an entry with the unknown name and no
    // package, and logs the channel.
    EXPECT_EQ(RateApp::MarketOf("Oppo").marketName, "未知");
    EXPECT_EQ(RateApp::MarketOf("Oppo").marketPackageName, "");
    EXPECT_TRUE(log.Contains("no store for channel \"Oppo\""));
}

class RateGameTest : public PlatformTest {};

// The link carries the install's bundle identifier (a platform setting), not what the SDK's
// app facts call the package.
TEST_F(RateGameTest, OnThePhoneTheStoreLinkOpensInTheChannelsStore) {
    const std::string shipped = platform::Settings().bundleIdentifier;
    EXPECT_EQ(shipped, "com.zorvan.drift");
    for (auto [channel, store, bundle] : {std::tuple{"vivo", "com.bbk.appstore", shipped},
                                          {"somewhere", "", std::string("com.zorvan.other")}}) {
        platform::Settings().bundleIdentifier = bundle;
        // A new fake for each pass starts with an empty call record, so the single StartUri
        // belongs to this channel.
        FakeJavaSdk sdk(SdkClasses());
        sdk.Returns("rux.APP.ExApi", "Channel", channel);
        sdk.Returns("rux.APP.ExApi", "PackageName", "com.sdk.package");
        RateApp::RateGame();
        auto calls = sdk.CallsTo("rux.tools.hostkit.AppHelper", "StartUri");
        ASSERT_EQ(calls.size(), 1u) << channel;
        EXPECT_THAT(calls[0].args,
                    ::testing::ElementsAre("market://details?id=" + bundle, std::string(store)));
    }
    // PlatformTest does not restore Settings, so the identifier is put back by hand. With the
    // bridge reset, RateGame takes the path that logs.
    platform::Settings().bundleIdentifier = shipped;
    engine::JavaBridge::Reset();
    RateApp::RateGame();
    EXPECT_TRUE(log.Contains("RateGame:test"));
}

}  // namespace
}  // namespace game::testing
