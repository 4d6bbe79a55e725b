#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(UiTest, AnchoredLayoutFollowsTheWindow) {
    // A corner button 24 from the top right, a centred panel, a bar stretched along the bottom.
    GameObject& corner = ui::AddRect(root, "Corner", {96, 96}, {-24, -24});
    auto& cornerRt = *RectTransform::Of(corner);
    cornerRt.setAnchors({1, 1}, {1, 1});
    cornerRt.setPivot({1, 1});
    GameObject& panel = ui::AddRect(root, "Panel", {600, 400});
    GameObject& bar = ui::AddRect(root, "Bar", {-48, 100}, {0, 74});
    RectTransform::Of(bar)->setAnchors({0, 0}, {1, 0});

    struct Case {
        float w, h;
        float scale;
        Vector2 canvasSize;
    } cases[] = {{720, 1280, 1, {720, 1280}},
                 {1440, 1280, 1, {1440, 1280}},   // wider: the canvas widens
                 {360, 1280, 0.5f, {720, 2560}},  // narrow: it heightens
                 {1080, 1920, 1.5f, {720, 1280}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        canvas.SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        Vector2 s = canvas.size();
        EXPECT_NEAR(s.x, c.canvasSize.x, 1e-3f);
        EXPECT_NEAR(s.y, c.canvasSize.y, 1e-3f);
        ExpectRect(cornerRt.WorldRect(), s.x - 24 - 96, s.y - 24 - 96, 96, 96);
        ExpectRect(RectTransform::Of(panel)->WorldRect(), s.x / 2 - 300, s.y / 2 - 200, 600, 400);
        ExpectRect(RectTransform::Of(bar)->WorldRect(), 24, 24, s.x - 48, 100);
        // Screen and canvas points map both ways; the corner widget's screen pixels scale.
        Vector2 p = canvas.CanvasToScreen({s.x - 24, s.y - 24});
        EXPECT_NEAR(p.x, c.w - 24 * c.scale, 1e-3f);
        EXPECT_NEAR(p.y, c.h - 24 * c.scale, 1e-3f);
        Vector2 back = canvas.ScreenToCanvas(p);
        EXPECT_NEAR(back.x, s.x - 24, 1e-3f);
        EXPECT_TRUE(cornerRt.ContainsScreenPoint(canvas.CanvasToScreen({s.x - 30, s.y - 30})));
        EXPECT_EQ(cornerRt.anchoredPosition(), Vector2(-24, -24));
    }
}

TEST_F(UiTest, ChildRectsFollowTheirParentsSizeScaleAndRotation) {
    GameObject& panel = ui::AddRect(root, "Panel", {400, 200}, {0, 0});
    GameObject& fill = ui::AddRect(panel, "Fill");
    RectTransform::Of(fill)->SetStretch();
    GameObject& tag = ui::AddRect(panel, "Tag", {20, 20}, {-10, -10});
    RectTransform::Of(tag)->setAnchors({1, 1}, {1, 1});

    RectTransform::Of(panel)->setSizeDelta({200, 100});
    ExpectRect(RectTransform::Of(fill)->WorldRect(), 260, 590, 200, 100);
    ExpectRect(RectTransform::Of(tag)->WorldRect(), 440, 670, 20, 20);

    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    ExpectRect(RectTransform::Of(fill)->WorldRect(), 310, 615, 100, 50);
    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalEulerAngles({0, 0, 90});
    // A quarter turn: 200 x 100 becomes 100 x 200 about the centre.
    ExpectRect(RectTransform::Of(fill)->WorldRect(), 310, 540, 100, 200);
}

TEST_F(UiTest, TransformWritesAndReparentingKeepRectAndTransformInStep) {
    GameObject& a = ui::AddRect(root, "A", {200, 200}, {-200, 0});
    GameObject& b = ui::AddRect(root, "B", {200, 200}, {200, 0});
    RectTransform::Of(b)->setAnchors({0, 0}, {0, 0});  // another anchor reference
    GameObject& item = ui::AddRect(a, "Item", {50, 50}, {0, -21});
    RectTransform& rt = *RectTransform::Of(item);

    // A local position written through the Transform is the anchored position here.
    item.transform().setLocalPosition({0, 12.9f, 0});
    EXPECT_NEAR(rt.anchoredPosition().y, 12.9f, 1e-4f);

    // Keeping the world position moves the anchored position; keeping the local one does not.
    Vector3 world = item.transform().position();
    item.transform().SetParent(&b.transform(), true);
    Vector3 after = item.transform().position();
    EXPECT_NEAR(after.x, world.x, 1e-3f);
    EXPECT_NEAR(after.y, world.y, 1e-3f);
    Rect r = rt.WorldRect();
    EXPECT_NEAR(r.center().x, world.x, 1e-3f);
    Vector2 anchored = rt.anchoredPosition();
    EXPECT_NEAR(anchored.x, world.x - 200, 1e-3f);  // B's pivot sits at (200, 0)
    item.transform().SetParent(&a.transform(), false);
    EXPECT_NEAR(rt.anchoredPosition().x, anchored.x, 1e-3f);
    EXPECT_NEAR(rt.WorldRect().center().x, 160 + anchored.x, 1e-3f);
    // World writes land where they say.
    item.transform().setPosition({100, 200, 0});
    ExpectRect(rt.WorldRect(), 75, 175, 50, 50);
    // And the Transform follows anchored writes.
    rt.setAnchoredPosition({0, 0});
    EXPECT_NEAR(item.transform().position().x, a.transform().position().x, 1e-3f);
}

TEST_F(UiTest, NativeSizeAndFillClamp) {
    auto sprite = Sprite::Create("car", 4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
    Image& image = ui::AddImage(root, "Car", {10, 10});
    image.setSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform()->sizeDelta(), Vector2(4, 2));
    image.setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    image.setFillAmount(-1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
    // A pixel buffer that does not fit its size is dropped, not read past its end.
    LogCapture logs;
    EXPECT_FALSE(Sprite::Create("bad", 4, 4, std::vector<uint8_t>(10))->hasPixels());
    EXPECT_TRUE(logs.Contains("bad"));
}

}  // namespace
}  // namespace engine
