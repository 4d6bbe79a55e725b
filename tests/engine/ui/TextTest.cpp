/*
 * Checks how a Text breaks, sizes, styles and places its characters, and what becomes of malformed
 * UTF-8. Most tests lay the text out through a fixed-width measurer, so the expected numbers can
 * be worked out by hand without a font. Layout is called directly after the setters, with no frame
 * run.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Every glyph 10 units per 20 of size, lines as high as the size: easy sums.
class FixedMeasurer : public TextMeasurer {
  public:
    float Width(std::string_view text, float size) const override {
        // Length has to count characters, not bytes: at size 20 ten Chinese characters must come
        // to 100, though they take 30 bytes.
        return utf8::Length(text) * size * 0.5f;
    }
    float LineHeight(float size) const override { return size; }
};

std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (auto& line : l.lines) {
        std::string s;
        for (auto& run : line.runs)
            s += run.text;
        out.push_back(s);
    }
    return out;
}

TEST_F(UiTest, TextWrapsLatinByWordsAndChineseAnywhere) {
    FixedMeasurer m;
    Text& t = ui::AddText(root, "T", "hello big world", 20, {100, 200});
    // 10 units per glyph: "hello big" (90) fits 100, "world" goes down.
    EXPECT_EQ(Lines(t.Layout(&m)), (std::vector<std::string>{"hello big", "world"}));
    t.setText("钻石不足钻石不足钻石不足");
    EXPECT_EQ(Lines(t.Layout(&m)), (std::vector<std::string>{"钻石不足钻石不足钻石", "不足"}));
    t.setText("a\nb");
    EXPECT_EQ(Lines(t.Layout(&m)), (std::vector<std::string>{"a", "b"}));
    // Lines below the rectangle are cut unless overflow is allowed.
    t.setText("a\nb\nc");
    t.setFontSize(80);
    EXPECT_EQ(t.Layout(&m).lines.size(), 2u);
    t.setVerticalOverflow(Text::VerticalOverflow::Overflow);
    EXPECT_EQ(t.Layout(&m).lines.size(), 3u);
}

TEST_F(UiTest, BestFitTakesTheLargestSizeThatFits) {
    FixedMeasurer m;
    Text& t = ui::AddText(root, "T", "0123456789", 32, {100, 40});
    // At size 21 the digits would be 105 wide, and two lines of them 42 high, so neither way fits
    // 100 by 40.
    t.setBestFit(true, 10, 40);
    // Ten glyphs in 100 units: size 20 on one line.
    EXPECT_EQ(t.Layout(&m).fontSize, 20);
    t.setText("1");
    EXPECT_EQ(t.Layout(&m).fontSize, 40);
    // At size 10 a line holds 20 of these, so 200 need ten lines, 100 high in a rectangle of 40:
    // even the minimum overflows.
    t.setText(std::string(200, 'x'));
    EXPECT_EQ(t.Layout(&m).fontSize, 10);  // never below the minimum
}

TEST_F(UiTest, RichTextSizeAndColourTags) {
    FixedMeasurer m;
    Text& t =
        ui::AddText(root, "T", "Lv<size=40>12</size> <color=#FF000080>up</color>", 20, {400, 100});
    auto l = t.Layout(&m);
    ASSERT_EQ(l.lines.size(), 1u);
    auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_FLOAT_EQ(runs[1].fontSize, 40);
    EXPECT_EQ(runs[3].text, "up");
    EXPECT_NEAR(runs[3].color.r, 1, 1e-6f);
    EXPECT_NEAR(runs[3].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(l.lines[0].height, 40);
    EXPECT_EQ(StripRichText("<b>a</b><size=x>b"), "a<size=x>b");  // a broken tag stays text
}

TEST_F(UiTest, AlignmentPlacesLines) {
    FixedMeasurer m;
    Text& t = ui::AddText(root, "T", "ab", 20, {100, 100});  // 20 wide, 20 high
    struct Case {
        TextAnchor a;
        // Measured from the rectangle's centre with y up. Lower right: x is 50 - 20 = 30 and the
        // top is -50 + 20 = -30.
        Vector2 topLeft;
    } cases[] = {{TextAnchor::UpperLeft, {-50, 50}},
                 {TextAnchor::MiddleCenter, {-10, 10}},
                 {TextAnchor::LowerRight, {30, -30}}};
    for (const Case& c : cases) {
        t.setAlignment(c.a);
        auto l = t.Layout(&m);
        EXPECT_EQ(l.lines[0].topLeft, c.topLeft) << static_cast<int>(c.a);
    }
}

TEST_F(UiTest, MalformedUtf8IsReplacedNotTrusted) {
    LogCapture logs;
    Text& t = ui::AddText(root, "T", "ok", 20, {100, 100});
    // The literal is split because b is a hex digit and would be read as part of the escape before
    // it. E9 92 starts a three-byte character whose last byte is missing.
    t.setText(std::string("a\xE9\x92") + "b\xFF");
    EXPECT_TRUE(logs.Contains("UTF-8"));
    EXPECT_TRUE(utf8::IsValid(t.text()));
    // Each stray byte gets its own replacement: two for the cut character, one for FF.
    EXPECT_EQ(utf8::Decode(t.text()), (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD}));
    EXPECT_EQ(utf8::Prefix("钻石不足", 2), "钻石");
    EXPECT_EQ(utf8::DropLast("ab钻"), "ab");
    // The default measurer: wide glyphs as wide as the size.
    EXPECT_FLOAT_EQ(TextMeasurer().Width("钻a", 20), 20 + 11);
}

}  // namespace
}  // namespace engine
