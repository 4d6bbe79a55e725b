/*
 * Checks PNG files written and read back, the grouping of canvas geometry into draws, and text
 * from layout to quads. Layout() places the glyphs and fills the atlas with their pixels; Draw()
 * then adds them to a CanvasBatch under the atlas texture's key. The TextTest cases share one
 * TextRenderer, so glyphs cached by one case stay for the next, and they are skipped when it has
 * no usable font. The last test needs no installed font, since it names one that cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

TEST(Png, RoundTripsAndRejectsADamagedFile) {
    auto dir = std::filesystem::temp_directory_path() / "zorvan_png_test";
    std::filesystem::create_directories(dir);
    Bitmap img(3, 2);
    // Different values in different pixels and channels, in an image that is not square, so that
    // swapped rows, columns or channels would show in the comparison.
    img.Pixel(2, 1)[0] = 200;
    img.Pixel(2, 1)[3] = 255;
    img.Pixel(0, 0)[1] = 9;
    std::string path = (dir / "a.png").string();
    ASSERT_TRUE(WritePng(path, img));
    Bitmap back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);

    // Truncated: an error line and the target left as it was.
    std::string cut = (dir / "cut.png").string();
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadPng opens it.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    LogCapture log;
    Bitmap untouched(1, 1);
    EXPECT_FALSE(ReadPng(cut, untouched));
    EXPECT_FALSE(ReadPng((dir / "missing.png").string(), untouched));
    EXPECT_EQ(untouched.width, 1);
    // One error for the truncated file and one for the missing file; the capture began after the
    // successful read.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FALSE(WritePng((dir / "empty.png").string(), Bitmap()));
    std::filesystem::remove_all(dir);
}

TEST(CanvasBatch, GroupsDrawsByTextureAndClip) {
    CanvasBatch b;
    uint8_t px[4] = {255, 255, 255, 255};
    CanvasTexture t{7, 1, 1, 1, px};
    b.AddQuad({0, 0, 10, 10}, {});
    b.AddQuad({10, 0, 10, 10}, {});
    b.AddQuad({0, 0, 0, 10}, {});  // empty: nothing
    b.AddQuad({0, 0, 5, 5}, {}, t);
    b.SetClip({0, 0, 100, 100});
    b.AddQuad({0, 0, 5, 5}, {}, t);
    b.ClearClip();
    b.AddTriangles({{{0, 0}, {0, 0}, {}}, {{1, 0}, {0, 0}, {}}, {{0, 1}, {0, 0}, {}}, {}});
    // A draw runs on while texture and clip stay the same: two plain quads, the textured quad, the
    // same texture clipped, then the triangles. The last has the state of the first but still gets
    // its own draw, which keeps the painting order.
    ASSERT_EQ(b.draws().size(), 4u);
    EXPECT_EQ(b.draws()[0].indexCount, 12u);
    EXPECT_EQ(b.draws()[1].texture.key, 7u);
    EXPECT_TRUE(b.draws()[2].clip.has_value());
    EXPECT_EQ(b.draws()[3].indexCount, 3u);  // the stray fourth vertex is dropped
    // Four quads that cover some area, at 4 vertices each, plus one triangle: 19. The quad of zero
    // width adds none.
    EXPECT_EQ(b.vertices().size(), 4u * 4 + 3);
}

class TextTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { text_ = new TextRenderer(); }
    static void TearDownTestSuite() { delete text_; }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without the font
        // reports a skip and not a failure.
        if (!text_->ok()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    }
    static TextRenderer* text_;
};
TextRenderer* TextTest::text_ = nullptr;

TEST_F(TextTest, ChineseAndLatinGlyphsLandInTheAtlasOnce) {
    TextStyle style;
    style.size = 32;
    GlyphLayout l = text_->Layout("Zorvan 赛车", style);
    ASSERT_EQ(l.glyphs.size(), 8u);  // the space has no pixels
    EXPECT_EQ(l.lines, 1);
    EXPECT_GT(l.width, 100);
    size_t cached = text_->cachedGlyphs();
    // Every glyph has inked pixels in the atlas.
    for (const PlacedGlyph& g : l.glyphs) {
        int inked = 0;
        for (int y = 0; y < g.atlasPixels.height; ++y)
            for (int x = 0; x < g.atlasPixels.width; ++x)
                inked += text_->atlas().Pixel(static_cast<int>(g.atlasPixels.x) + x,
                                              static_cast<int>(g.atlasPixels.y) + y)[3] > 128;
        // Counts pixels with alpha above 128, so a blank atlas cell fails.
        EXPECT_GT(inked, 4) << static_cast<uint32_t>(g.codepoint);
    }
    uint64_t version = text_->atlasTexture().version;
    // The same characters in another order: no glyph is added and the version stays, so the atlas
    // was not written again.
    text_->Layout("赛车 Zorvan", style);
    EXPECT_EQ(text_->cachedGlyphs(), cached);
    EXPECT_EQ(text_->atlasTexture().version, version);
}

TEST_F(TextTest, WrapsToTheBoxAndAlignsInIt) {
    TextStyle style;
    style.size = 24;
    Vector2 one = text_->Measure("中文中文中文中文", 24);
    // Half the measured width holds four of the eight characters; the extra 1 keeps rounding from
    // pushing the fourth onto the next line.
    GlyphLayout wrapped = text_->Layout("中文中文中文中文", style, one.x / 2 + 1);
    EXPECT_EQ(wrapped.lines, 2);
    GlyphLayout words =
        text_->Layout("alpha beta gamma", style, text_->Measure("alpha beta", 24).x + 1);
    // The box just holds "alpha beta", so the break falls before "gamma".
    EXPECT_EQ(words.lines, 2);
    // The newline at the end opens an empty third line.
    EXPECT_EQ(text_->Layout("a\nb\n", style).lines, 3);

    style.anchor = TextAnchor::MiddleCenter;
    GlyphLayout centred = text_->Layout("Hi", style, 400, 200);
    float left = centred.glyphs.front().rect.x;
    float right = centred.glyphs.back().rect.x + centred.glyphs.back().rect.width;
    // The middle of a box 400 wide is 200; the tolerance allows for the blank margins beside the
    // glyphs.
    EXPECT_NEAR((left + right) / 2, 200, 4);
    EXPECT_GT(centred.glyphs.front().rect.y, 70);
    EXPECT_LT(centred.glyphs.front().rect.y + centred.glyphs.front().rect.height, 130);

    CanvasBatch batch;
    text_->Draw(batch, centred, {10, 20}, {});
    // All glyphs come from the one atlas texture, so the whole text fits in a single draw.
    ASSERT_EQ(batch.draws().size(), 1u);
    EXPECT_EQ(batch.draws()[0].texture.key, text_->atlasTexture().key);
    // Draw() adds its position to the layout's coordinates, and the first vertex lies on the first
    // glyph's left edge.
    EXPECT_NEAR(batch.vertices()[0].position.x, 10 + left, 1e-3);
}

TEST_F(TextTest, TheUiMeasuresWithTheFont) {
    const FontTextMeasurer measurer(*text_);
    EXPECT_EQ(measurer.Width("开始比赛 Go", 30), text_->Measure("开始比赛 Go", 30).x);
    EXPECT_EQ(measurer.LineHeight(30), text_->LineHeight(30));
    // Guards the two checks above: the default guess gives another width, so the numbers must come
    // from the font.
    EXPECT_NE(measurer.Width("开始比赛 Go", 30), TextMeasurer().Width("开始比赛 Go", 30));
}

// The font is opened by its first use: a missing one costs nothing until a text needs it, then
// says so once, and the UI measures with the default guesses rather than with nothing.
TEST(TextWithoutFont, SaysSoAtTheFirstUseAndTheUiMeasuresWithTheGuesses) {
    LogCapture log;
    TextRenderer text("/no/such/font.ttf");
    const FontTextMeasurer measurer(text);
    // Neither constructor has tried the path yet.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(measurer.Width("开始 Go", 20), TextMeasurer().Width("开始 Go", 20));
    EXPECT_EQ(measurer.LineHeight(20), TextMeasurer().LineHeight(20));
    EXPECT_TRUE(text.Layout("开始", TextStyle()).glyphs.empty());
    EXPECT_FALSE(text.ok());
    // Width, LineHeight, Layout and ok have all met the missing font by now, yet only one error is
    // logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("cannot open font /no/such/font.ttf"));
}

}  // namespace
}  // namespace engine
