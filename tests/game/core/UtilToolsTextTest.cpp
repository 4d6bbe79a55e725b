/*
 * Tests helpers that turn text into lists, maps, vectors and numbers, and back. Many cases sit in
 * tables of input and expected result, with the input printed on failure. Much of the work is
 * pinning down how each parser treats bad input, because they differ: some read a bad number as 0
 * and go on, while others reject the whole text and return a default. Log capture is used where a
 * rejection must also leave a warning.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/util/UtilTools.h"

namespace game {
namespace {

using engine::Vector3;
using Texts = std::vector<std::string>;

TEST(UtilToolsText, SplittersKeepOrDropEmptyPieces) {
    // The pieces are views into the literal, so they are copied into strings for the comparison.
    const std::vector<std::string_view> kept = UtilTools::Split("a,,b,", ',');
    EXPECT_EQ(Texts(kept.begin(), kept.end()), (Texts{"a", "", "b", ""}));
    EXPECT_EQ(UtilTools::Split("", ',').size(), 1u);
    // Empty text gives one empty piece, yet text made only of separators gives none, so callers
    // cannot treat the two alike.
    EXPECT_EQ(UtilTools::FormatStringDot(""), Texts{""});
    EXPECT_EQ(UtilTools::FormatStringDot(",a,,b,"), (Texts{"a", "b"}));
    EXPECT_EQ(UtilTools::FormatStringDot(",,"), Texts{});
    EXPECT_EQ(UtilTools::FormatStringDot1("x;;y"), (Texts{"x", "y"}));
    EXPECT_TRUE(UtilTools::isEmpty(""));
    EXPECT_FALSE(UtilTools::isEmpty(" "));

    // The empty entry and the two-part "8,9" yield nothing, so five entries give three vectors.
    const std::vector<Vector3> v = UtilTools::FormatStringVector3("1,2,3;;4,,5,6,7;8,9;x,1,2");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], Vector3(1, 2, 3));
    EXPECT_EQ(v[1], Vector3(4, 5, 6));  // empty parts dropped, a fourth part ignored
    EXPECT_EQ(v[2], Vector3(0, 1, 2));  // a bad number reads 0
}

TEST(UtilToolsText, KeyMapsSkipShortEntriesAndAddRepeatedKeys) {
    using N = UtilTools::KeyNumbers;
    // Both functions must agree on each row. In "a;1,a;4,,b" the values of a add up to 5 and b is
    // skipped for lack of a number; in "c;;3" the empty part is dropped, so c gets 3.
    const struct {
        const char* text;
        N expected;
    } semicolons[] = {{"", {}},
                      {"a;1,b;2", {{"a", 1}, {"b", 2}}},
                      {"a;1,a;4,,b", {{"a", 5}}},
                      {"a;x,c;;3", {{"a", 0}, {"c", 3}}}};
    for (const auto& c : semicolons) {
        EXPECT_EQ(UtilTools::FormatKeyNumber(c.text), c.expected) << c.text;
        EXPECT_EQ(UtilTools::FormatKeyNumberDot(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(UtilTools::FormatKeyNumberDot2("a:1,b:2"), (N{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(UtilTools::FormatKeyNumberDot3("a:1,a:2"), (N{{"a", 3}}));
    EXPECT_EQ(UtilTools::FormatKeyNumber("k=2|k=3|j", '|', '='), (N{{"k", 5}}));
    // The sum stops at the largest int and does not wrap round to a negative number.
    EXPECT_EQ(UtilTools::FormatKeyNumber("a;2147483647,a;5"), (N{{"a", INT_MAX}}));

    using T = UtilTools::KeyTexts;
    // Text values under a repeated key are added as numbers, 2 + 3 = "5"; a single value stays as
    // it is.
    EXPECT_EQ(UtilTools::FormatKeyString("a=x|b=2|b=3", '|', '='), (T{{"a", "x"}, {"b", "5"}}));
}

TEST(UtilToolsText, VectorsNeedTheirExactCountOfWellFormedParts) {
    EXPECT_EQ(UtilTools::ParseVector2("1.5,-2"), engine::Vector2(1.5f, -2));
    // One part too many rejects the whole text; the first two are not used.
    EXPECT_EQ(UtilTools::ParseVector2("1,2,3"), engine::Vector2(0));
    EXPECT_EQ(UtilTools::ParseVector3(" 1, 2 ,3"), Vector3(1, 2, 3));
    EXPECT_EQ(UtilTools::ParseVector3(""), Vector3(0));
    EXPECT_EQ(UtilTools::ParseVector3("1,2"), Vector3(0));
    EXPECT_EQ(UtilTools::ParseVector4("1,2,3,4"), engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(UtilTools::ParseVector4("1,2,3"), engine::Vector4(0));
    // Three parts give an alpha of 1, while a wrong count gives opaque white.
    EXPECT_EQ(UtilTools::ParseColor("0.5,0,1"), (engine::Color{0.5f, 0, 1, 1}));
    EXPECT_EQ(UtilTools::ParseColor("0.5,0"), (engine::Color{1, 1, 1, 1}));

    // Starts at 9 so that both a success and a failure visibly overwrite it; a failed parse leaves
    // zero.
    Vector3 out(9);
    EXPECT_TRUE(UtilTools::TryParseVector3("4,5,6", out));
    EXPECT_EQ(out, Vector3(4, 5, 6));
    EXPECT_FALSE(UtilTools::TryParseVector3("", out));
    EXPECT_EQ(out, Vector3(0));

    // Three parts fill only the first vector and six fill both. Any remainder, such as four parts,
    // fills neither.
    const auto one = UtilTools::Parse2Vector3("1,2,3");
    EXPECT_EQ(one[0], Vector3(1, 2, 3));
    EXPECT_EQ(one[1], Vector3(0));
    const auto both = UtilTools::Parse2Vector3("1,2,3,4,5,6");
    EXPECT_EQ(both[1], Vector3(4, 5, 6));
    const auto neither = UtilTools::Parse2Vector3("1,2,3,4");
    EXPECT_EQ(neither[0], Vector3(0));

    // The numbers are taken in pairs, so an odd count gives no result at all.
    ASSERT_TRUE(UtilTools::ParseInts("1,2,3,4"));
    EXPECT_EQ(*UtilTools::ParseInts("1,2,3,4"), (std::vector<std::array<int, 2>>{{1, 2}, {3, 4}}));
    EXPECT_FALSE(UtilTools::ParseInts(""));
    EXPECT_FALSE(UtilTools::ParseInts("1,2,3"));

    // Begins after the wrong-count cases, so only malformed numbers are counted: a letter, a value
    // beyond the range of float, and a fraction where an int is needed. Each leaves one warning.
    engine::LogCapture log;
    EXPECT_EQ(UtilTools::ParseVector3("1,x,3"), Vector3(0));
    EXPECT_EQ(UtilTools::ParseColor("1,1,1e99"), (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(UtilTools::ParseInts("1,2.5"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

TEST(UtilToolsText, WorshipFindsTheFirstTripleOfTheScene) {
    Vector3 pos(7);
    // The scene b appears twice and the first entry wins; its two numbers become x and z, with y
    // at 0.
    EXPECT_TRUE(UtilTools::GetWorship("b", "a,1,2,b,3,4,b,5,6", pos));
    EXPECT_EQ(pos, Vector3(3, 0, 4));
    // Unlike the vector parsers above, a bad number here reads 0 and the search still succeeds.
    EXPECT_TRUE(UtilTools::GetWorship("a", "a,x,2", pos));
    EXPECT_EQ(pos, Vector3(0, 0, 2));
    EXPECT_FALSE(UtilTools::GetWorship("c", "a,1,2,c", pos));  // no whole triple
    EXPECT_EQ(pos, Vector3(0));
    EXPECT_FALSE(UtilTools::GetWorship("", "a,1,2", pos));
}

TEST(UtilToolsText, NumberTexts) {
    // The index in this list is the number itself; anything outside 0 to 10 gives empty text.
    const char* numerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(UtilTools::ConvertNumToChar(n), numerals[n]);
    EXPECT_EQ(UtilTools::ConvertNumToChar(11), "");
    EXPECT_EQ(UtilTools::ConvertNumToChar(-1), "");

    EXPECT_EQ(UtilTools::Vector3String({1.5f, -2, 0.1f}), "1.5,-2,0.1");

    const struct {
        // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 0.125 at two places
        // is 12.5 hundredths, so 0.12. The float 1.2345 is stored slightly above its decimal
        // value, so it is no tie and rounds up. A negative count works like 0.
        float f;
        int count;
        float expected;
    } keep[] = {{2.5f, 0, 2},         {3.5f, 0, 4},   {0.125f, 2, 0.12f},
                {1.2345f, 3, 1.235f}, {-1.5f, 0, -2}, {7.77f, -3, 8}};
    for (const auto& c : keep)
        EXPECT_FLOAT_EQ(UtilTools::KeepFloat(c.f, c.count), c.expected) << c.f << " " << c.count;

    const struct {
        // The result is as many nines as the number has digits, with the sign ignored, so -55
        // gives 99. Ten digits would need 9999999999, which no int holds, so the largest int is
        // returned. INT64_MIN is listed because its positive value does not fit in int64_t.
        int64_t num;
        int expected;
    } steps[] = {{0, 0},
                 {7, 9},
                 {-55, 99},
                 {100, 999},
                 {999, 999},
                 {123456789, 999999999},
                 {1234567890, INT_MAX},
                 {INT64_MIN, INT_MAX}};
    for (const auto& c : steps)
        EXPECT_EQ(UtilTools::GetStepMaxNum(c.num), c.expected) << c.num;
}

TEST(UtilToolsText, LinkAndColourTags) {
    EXPECT_EQ(UtilTools::GetUrlValue("see [url=page][/url] now"), "page");
    // The value counts only if the closing tag follows; an unfinished link gives empty text.
    EXPECT_EQ(UtilTools::GetUrlValue("[url=page] no end"), "");
    EXPECT_EQ(UtilTools::GetUrlValue("[url=page"), "");
    EXPECT_EQ(UtilTools::GetUrlValue("plain"), "");
    EXPECT_EQ(UtilTools::RemoveUrl("a[url=p][/url]b[url=p][/url]c"), "abc");
    // A link is removed only when nothing stands between its tags.
    EXPECT_EQ(UtilTools::RemoveUrl("a[url=p]x[/url]"), "a[url=p]x[/url]");

    EXPECT_EQ(UtilTools::GetColorValue("<color=#FF0000FF>hi</color>"), "FF0000FF");
    EXPECT_EQ(UtilTools::GetColorValue("<color=#FF0000FF"), "");

    // Only the last two of the eight digits change, so FF0000FF becomes FF000033.
    const std::string two = "<color=#FF0000FF>a</color><color=#00FF0080>b</color>";
    EXPECT_EQ(UtilTools::ReplaceAlphaString(two, "33"),
              "<color=#FF000033>a</color><color=#00FF0033>b</color>");
    // A value that is not eight characters ends the list: later tags keep their alpha.
    EXPECT_EQ(UtilTools::ReplaceAlphaString("<color=#FFF>a<color=#FF0000FF>b", "00"),
              "<color=#FFF>a<color=#FF0000FF>b");
    // The new alpha must be two characters long; otherwise the text comes back unchanged.
    EXPECT_EQ(UtilTools::ReplaceAlphaString(two, "3"), two);
}

TEST(UtilToolsText, FormatWithFillsNumberedPlaceholders) {
    EXPECT_EQ(UtilTools::FormatWith("{1}-{0}", 5, "x"), "x-5");
    // A placeholder may be repeated, and each use takes the same argument.
    EXPECT_EQ(UtilTools::FormatWith(std::string("{0}{0}"), 1.5), "1.51.5");
    const char* missing = nullptr;
    // A null format must raise an exception before any text is read from it.
    EXPECT_THROW(UtilTools::FormatWith(missing, 1), std::invalid_argument);
}

}  // namespace
}  // namespace game
