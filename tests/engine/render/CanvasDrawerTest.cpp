#include "engine/render/CanvasDrawer.h"

#include <gtest/gtest.h>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

// Bounds of the batch's vertices from `first` to `last` (canvas units, y down).
struct Box {
    Vector2 lo{1e9f}, hi{-1e9f};
};
Box Bounds(const CanvasBatch& b, size_t first, size_t last) {
    Box box;
    for (size_t i = first; i < last; ++i) {
        box.lo = glm::min(box.lo, b.vertices()[i].position);
        box.hi = glm::max(box.hi, b.vertices()[i].position);
    }
    return box;
}

class CanvasDrawerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { text_ = new TextRenderer(); }
    static void TearDownTestSuite() { delete text_; }
    void SetUp() override { canvas_ = &Canvas::Create(scene_); }
    // A picture of 10 x 10 pixels with a border of 2 all round.
    static SpriteRef Picture() {
        return Sprite::Create("p", 10, 10, std::vector<uint8_t>(400, 255), {2, 2, 2, 2});
    }
    Scene scene_;
    Canvas* canvas_ = nullptr;
    static TextRenderer* text_;
};
TextRenderer* CanvasDrawerTest::text_ = nullptr;

TEST_F(CanvasDrawerTest, ImagesLandWhereTheirRectanglesAreWithGroupAlpha) {
    // 200 x 100 at 100 right of and 300 above the centre: top-left (360 + 100 - 100,
    // 640 - 300 - 50) with y down.
    Image& flat =
        ui::AddImage(canvas_->gameObject(), "Flat", {200, 100}, {100, 300}, Color{1, 0, 0, 1});
    flat.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Image& sliced = ui::AddImage(canvas_->gameObject(), "Sliced", {100, 40});
    sliced.setSprite(Picture());
    sliced.setType(Image::Type::Sliced);

    CanvasDrawer drawer(*text_);
    CanvasBatch batch;
    drawer.Draw(scene_, batch);
    EXPECT_EQ(batch.width, 720);
    EXPECT_EQ(batch.height, 1280);
    ASSERT_EQ(batch.draws().size(), 2u);
    const auto& d0 = batch.draws()[0];
    EXPECT_EQ(d0.texture.key, 0u);  // a flat colour
    Box b = Bounds(batch, 0, 6);
    EXPECT_NEAR(b.lo.x, 360, 1e-3);
    EXPECT_NEAR(b.lo.y, 290, 1e-3);
    EXPECT_NEAR(b.hi.x, 560, 1e-3);
    EXPECT_NEAR(b.hi.y, 390, 1e-3);
    EXPECT_NEAR(batch.vertices()[0].color.a, 0.5f, 1e-6);

    // Nine cells; the corners keep the sprite's 2-unit border.
    const auto& d1 = batch.draws()[1];
    EXPECT_NE(d1.texture.key, 0u);
    EXPECT_EQ(d1.indexCount, 54u);
    std::vector<float> xs;
    for (size_t i = 6; i < batch.vertices().size(); ++i)
        xs.push_back(batch.vertices()[i].position.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(
        std::unique(xs.begin(), xs.end(), [](float a, float c) { return std::abs(a - c) < 1e-3f; }),
        xs.end());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[1] - xs[0], 2, 1e-3);
    EXPECT_NEAR(xs[3] - xs[2], 2, 1e-3);
}

TEST_F(CanvasDrawerTest, FilledImagesShowTheirPartAndMasksClip) {
    GameObject& mask = ui::AddRect(canvas_->gameObject(), "Mask", {100, 100});
    mask.AddComponent<RectMask>();
    Image& pie = ui::AddImage(mask, "Pie", {200, 200});
    pie.setType(Image::Type::Filled);
    pie.setFillMethod(Image::FillMethod::Horizontal);
    pie.setFillAmount(0.25f);

    CanvasDrawer drawer(*text_);
    CanvasBatch batch;
    drawer.Draw(scene_, batch);
    ASSERT_EQ(batch.draws().size(), 1u);
    Box b = Bounds(batch, 0, batch.vertices().size());
    EXPECT_NEAR(b.lo.x, 260, 1e-3);  // the left quarter of 260..460
    EXPECT_NEAR(b.hi.x, 310, 1e-3);
    ASSERT_TRUE(batch.draws()[0].clip.has_value());
    EXPECT_NEAR(batch.draws()[0].clip->x, 310, 1e-3);
    EXPECT_NEAR(batch.draws()[0].clip->y, 590, 1e-3);
    EXPECT_NEAR(batch.draws()[0].clip->width, 100, 1e-3);
}

TEST_F(CanvasDrawerTest, TextRunsKeepTheirColoursInsideTheirRectangle) {
    if (!text_->ok()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    Text& t = ui::AddText(canvas_->gameObject(), "Label", "金币<color=#FF0000>100</color>", 32,
                          {300, 60});
    t.setColor(Color{0, 0, 1, 1});
    t.setAlignment(TextAnchor::MiddleCenter);

    CanvasDrawer drawer(*text_);
    CanvasBatch batch;
    drawer.Draw(scene_, batch);
    ASSERT_EQ(batch.draws().size(), 1u);
    EXPECT_EQ(batch.draws()[0].texture.key, text_->atlasTexture().key);
    EXPECT_EQ(batch.draws()[0].texture.version, text_->atlasTexture().version);
    EXPECT_EQ(batch.vertices().size(), 5u * 6);  // five glyphs, two triangles each
    EXPECT_EQ(batch.vertices().front().color, (Color{0, 0, 1, 1}));
    ASSERT_FALSE(batch.vertices().empty());
    EXPECT_EQ(batch.vertices().back().color, (Color{1, 0, 0, 1}));
    Box b = Bounds(batch, 0, batch.vertices().size());
    EXPECT_GT(b.lo.x, 210);  // inside 210..510 x 610..670, centred
    EXPECT_LT(b.hi.x, 510);
    EXPECT_NEAR((b.lo.x + b.hi.x) / 2, 360, 6);
    EXPECT_GT(b.lo.y, 610);
    EXPECT_LT(b.hi.y, 670);
    // The measurer the UI used is the font's own: the line is as wide as the glyphs span.
    EXPECT_NEAR(drawer.measurer().Width("金币100", 32), text_->Measure("金币100", 32).x, 1e-4);
}

// An outlined text draws four copies of its glyphs in the outline's colour, shifted diagonally
// by its distance, beneath the glyphs themselves; the group's alpha reaches the copies too.
TEST_F(CanvasDrawerTest, AnOutlineDrawsShiftedCopiesBeneathTheText) {
    if (!text_->ok()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    Text& t = ui::AddText(canvas_->gameObject(), "Label", "放开", 32, {300, 60});
    t.setColor(Color{1, 1, 1, 1});
    t.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Outline& outline = t.gameObject().AddComponent<Outline>();
    outline.effectColor = Color{0.1f, 0.2f, 0.3f, 0.8f};
    outline.effectDistance = {3, -3};

    CanvasDrawer drawer(*text_);
    CanvasBatch batch;
    drawer.Draw(scene_, batch);
    const size_t glyph = 2 * 6;  // two glyphs, two triangles each
    ASSERT_EQ(batch.vertices().size(), 5 * glyph);
    const Box own = Bounds(batch, 4 * glyph, 5 * glyph);
    EXPECT_EQ(batch.vertices()[4 * glyph].color, (Color{1, 1, 1, 0.5f}));
    for (size_t copy = 0; copy < 4; ++copy) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(batch.vertices()[copy * glyph].color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
        const Box b = Bounds(batch, copy * glyph, (copy + 1) * glyph);
        EXPECT_NEAR(std::abs(b.lo.x - own.lo.x), 3, 1e-3);
        EXPECT_NEAR(std::abs(b.lo.y - own.lo.y), 3, 1e-3);
    }
}

TEST_F(CanvasDrawerTest, AGroupAtAlphaZeroDrawsNothingButStaysLaidOutAndHittable) {
    // A row laid out by its group under a hidden screen, and a badge that ignores the groups
    // above it.
    GameObject& screen = ui::AddRect(canvas_->gameObject(), "Screen", {720, 1280});
    CanvasGroup& group = screen.AddComponent<CanvasGroup>();
    group.setAlpha(0);
    GameObject& row = ui::AddRect(screen, "Row", {400, 100});
    row.AddComponent<LinearLayout>(LinearLayout::Axis::Horizontal);
    ui::AddImage(row, "First", {100, 100}, {}, Color{1, 0, 0, 1});
    Image& second = ui::AddImage(row, "Second", {100, 100}, {}, Color{0, 1, 0, 1});
    if (text_->ok()) ui::AddText(screen, "Label", "金币100", 32, {300, 60}, {0, -300});
    Image& badge = ui::AddImage(screen, "Badge", {50, 50}, {0, 400}, Color{0, 0, 1, 1});
    badge.gameObject().AddComponent<CanvasGroup>().setIgnoreParentGroups(true);

    CanvasDrawer drawer(*text_);
    CanvasBatch batch;
    drawer.Draw(scene_, batch);
    ASSERT_EQ(batch.draws().size(), 1u);  // the badge alone
    EXPECT_EQ(batch.vertices().size(), 6u);
    EXPECT_EQ(batch.vertices()[0].color, (Color{0, 0, 1, 1}));

    // Hidden, the row still lays out and the pointer still finds it (alpha 0 alone takes hits).
    second.rectTransform()->setSizeDelta({150, 100});
    std::vector<Canvas::Hit> hits;
    canvas_->Raycast({360 - 200 + 100 + 75, 640}, hits);  // the middle of the wider second
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().graphic, &second);

    // Shown again, everything comes back where the layout put it, the wider image included.
    group.setAlpha(1);
    drawer.Draw(scene_, batch);
    Box b = Bounds(batch, 6, 12);  // the second image follows the first
    EXPECT_NEAR(b.lo.x, 260, 1e-3);
    EXPECT_NEAR(b.hi.x, 410, 1e-3);
    size_t quads = text_->ok() ? 3 + 5 : 3;  // three images and the five glyphs of the label
    EXPECT_EQ(batch.vertices().size(), quads * 6);
}

}  // namespace
}  // namespace engine
