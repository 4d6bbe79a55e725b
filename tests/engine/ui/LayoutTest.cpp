#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LinearLayout.h"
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

// A rectangle's size comes from the chain of rectangles above it, read again after whatever
// changed in that chain: a size up the chain, a parent, a parent's parent, a rectangle joining.
TEST_F(UiTest, AStretchedRectangleFollowsEveryChangeInTheChainAboveIt) {
    GameObject& outer = ui::AddRect(root, "Outer", {400, 200}, {0, 0});
    GameObject& middle = ui::AddRect(outer, "Middle");
    RectTransform::Of(middle)->SetStretch();
    GameObject& other = ui::AddRect(root, "Other", {60, 40}, {0, 0});
    GameObject& fill = ui::AddRect(middle, "Fill");
    RectTransform& rt = *RectTransform::Of(fill);
    rt.SetStretch();
    rt.setSizeDelta({-10, -10});
    EXPECT_EQ(rt.size(), Vector2(390, 190));

    RectTransform::Of(outer)->setSizeDelta({300, 100});
    EXPECT_EQ(rt.size(), Vector2(290, 90)) << "a size two rectangles up";
    middle.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(rt.size(), Vector2(50, 30)) << "the parent's new parent";
    fill.transform().SetParent(&outer.transform(), false);
    EXPECT_EQ(rt.size(), Vector2(290, 90)) << "a new parent";
    GameObject& plain = outer.AddChild("Plain");
    fill.transform().SetParent(&plain.transform(), false);
    EXPECT_EQ(rt.size(), Vector2(-10, -10)) << "a parent without a rectangle";
    plain.AddComponent<RectTransform>().setSizeDelta({80, 20});
    EXPECT_EQ(rt.size(), Vector2(70, 10)) << "a rectangle given to the parent";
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
    // An object placed before it got its rectangle keeps its place.
    GameObject& placed = root.AddChild("Placed");
    placed.transform().setLocalPosition({30, 40, 0});
    EXPECT_EQ(placed.AddComponent<RectTransform>().anchoredPosition(), Vector2(30, 40));
    // World writes land where they say.
    item.transform().setPosition({100, 200, 0});
    ExpectRect(rt.WorldRect(), 75, 175, 50, 50);
    // And the Transform follows anchored writes.
    rt.setAnchoredPosition({0, 0});
    EXPECT_NEAR(item.transform().position().x, a.transform().position().x, 1e-3f);
}

// The frame's layout walk visits only what changed since the last one; what it skips must be
// where a walk over everything would leave it. Positions are read from the Transforms, which
// the walk writes (WorldRect would sync the object itself).
TEST_F(UiTest, TheLayoutWalkPlacesWhatChangedSinceItsLastRun) {
    GameObject& panel = ui::AddRect(root, "Panel", {400, 200});
    GameObject& other = ui::AddRect(root, "Other", {200, 100}, {0, -400});
    GameObject& frame = ui::AddRect(panel, "Frame");
    RectTransform::Of(frame)->SetStretch();
    // Pinned to the frame's top right corner.
    GameObject& corner = ui::AddRect(frame, "Corner", {20, 20});
    RectTransform::Of(corner)->setAnchors({1, 1}, {1, 1});
    RectTransform::Of(corner)->setPivot({1, 1});
    auto at = [](GameObject& g) { return Vector2(g.transform().position()); };
    canvas.UpdateLayout();
    EXPECT_EQ(at(corner), Vector2(560, 740));
    EXPECT_FALSE(root.transform().layoutChangedBelow());

    // A new parent of another size: everything below follows, down to the corner.
    frame.transform().SetParent(&other.transform(), false);
    canvas.UpdateLayout();
    EXPECT_EQ(at(corner), Vector2(460, 290));

    // A rectangle given to a plain object between: the chain goes on through it.
    GameObject& plain = panel.AddChild("Plain");
    GameObject& tag = ui::AddRect(plain, "Tag", {10, 10});
    RectTransform::Of(tag)->setAnchors({1, 1}, {1, 1});
    canvas.UpdateLayout();
    EXPECT_EQ(Vector2(tag.transform().localPosition()), Vector2(0, 0));  // no rectangle above
    RectTransform& given = plain.AddComponent<RectTransform>();
    canvas.UpdateLayout();
    EXPECT_EQ(Vector2(tag.transform().localPosition()), Vector2(50, 50));
    given.setSizeDelta({60, 40});
    EXPECT_EQ(Vector2(tag.transform().localPosition()), Vector2(30, 20));

    // An outside write, then a change of the parent's size: the write is taken in against the
    // old rectangle, and the object then moves with its anchors.
    corner.transform().setLocalPosition({-5, -5, 0});
    RectTransform::Of(other)->setSizeDelta({300, 100});
    EXPECT_EQ(at(corner), Vector2(405, 235));
    EXPECT_EQ(RectTransform::Of(corner)->anchoredPosition(), Vector2(-105, -55));
    canvas.UpdateLayout();
    EXPECT_EQ(at(corner), Vector2(405, 235));
}

TEST_F(UiTest, APanelChangedWhileHiddenIsLaidOutWhenShownAgain) {
    GameObject& panel = ui::AddRect(root, "Panel", {400, 200});
    GameObject& wide = ui::AddRect(root, "Wide", {600, 300}, {0, 300});
    GameObject& inner = ui::AddRect(panel, "Inner");
    RectTransform::Of(inner)->SetStretch();
    GameObject& badge = ui::AddRect(inner, "Badge", {20, 20});
    RectTransform::Of(badge)->setAnchors({0, 0}, {0, 0});
    canvas.UpdateLayout();
    panel.SetActive(false);
    Frames(1);
    // While hidden: moved under another parent keeping its local pose, its badge moved by a
    // Transform write, and the canvas resized.
    panel.transform().SetParent(&wide.transform(), false);
    badge.transform().setLocalPosition({-190, -90, 0});
    canvas.UpdateLayout();
    canvas.SetScreenSize(1440, 1280);
    panel.SetActive(true);
    Frames(1);
    canvas.UpdateLayout();
    // The wide panel's centre is at the canvas centre plus 300 up; the badge sits 10 right and
    // 10 up of the inner rectangle's lower left corner.
    EXPECT_EQ(RectTransform::Of(badge)->anchoredPosition(), Vector2(10, 10));
    Vector2 centre = canvas.size() * 0.5f + Vector2(0, 300);
    EXPECT_EQ(Vector2(badge.transform().position()) / canvas.scaleFactor(),
              centre + Vector2(-200 + 10, -100 + 10));
}

TEST_F(UiTest, AScreenSizeChangeLaysOutEveryCanvasHiddenPanelsIncluded) {
    Canvas& second = Canvas::Create(scene, "Second");
    std::vector<GameObject*> pins;
    for (Canvas* c : {&canvas, &second}) {
        GameObject& panel = ui::AddRect(c->gameObject(), "Panel");
        RectTransform::Of(panel)->SetStretch();
        GameObject& pin = ui::AddRect(panel, "Pin", {40, 40});
        RectTransform::Of(pin)->setAnchors({1, 1}, {1, 1});
        RectTransform::Of(pin)->setPivot({1, 1});
        panel.SetActive(c == &canvas);
        pins.push_back(&pin);
    }
    canvas.UpdateLayout();
    second.UpdateLayout();
    struct Case {
        float w, h;
        Vector2 pinLocal;  // the top right corner of a canvas of that screen, from its centre
    } cases[] = {{1440, 1280, {720, 640}}, {360, 1280, {360, 1280}}, {720, 1280, {360, 640}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        canvas.SetScreenSize(c.w, c.h);
        second.SetScreenSize(c.w, c.h);
        for (GameObject* pin : pins)
            EXPECT_EQ(Vector2(pin->transform().localPosition()), c.pinLocal) << pin->name();
    }
}

// Writes its object's name when the canvas runs it.
class OrderLog : public LayoutGroup {
  public:
    explicit OrderLog(std::vector<std::string>& log) : log_(log) {}
    void ApplyLayout() override { log_.push_back(gameObject().name()); }

  private:
    std::vector<std::string>& log_;
};

TEST_F(UiTest, LayoutGroupsRunParentsFirstInSiblingOrderOnActiveObjectsOnly) {
    std::vector<std::string> log;
    auto group = [&](GameObject& parent, const std::string& name) -> GameObject& {
        GameObject& g = ui::AddRect(parent, name);
        g.AddComponent<OrderLog>(log);
        return g;
    };
    GameObject& a = group(root, "A");
    group(a, "A1");
    GameObject& b = group(root, "B");
    b.SetActive(false);
    GameObject& plain = root.AddChild("Plain");  // no rectangle: the walk goes on below it
    group(plain, "C1");
    GameObject& off = group(root, "Off");
    off.GetComponent<OrderLog>()->setEnabled(false);
    Canvas& other = Canvas::Create(scene, "Other");
    group(other.gameObject(), "Elsewhere");
    auto run = [&] {
        log.clear();
        canvas.UpdateLayout();
        return log;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(run(), (Names{"A", "A1", "C1"}));
    b.SetActive(true);
    plain.transform().SetAsFirstSibling();
    EXPECT_EQ(run(), (Names{"C1", "A", "A1", "B"}));
    off.GetComponent<OrderLog>()->setEnabled(true);
    a.SetActive(false);
    EXPECT_EQ(run(), (Names{"C1", "B", "Off"}));
    scene.DestroyImmediate(b);
    EXPECT_EQ(run(), (Names{"C1", "Off"}));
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

// A sprite over a texture shares its picture and sampling under its own id and pivot.
TEST_F(UiTest, ASpriteOverATextureKeepsItsPictureAndSampling) {
    auto texture = Sprite::Create("pic", 2, 1, std::vector<uint8_t>(2 * 4, 9), {1, 0, 1, 0},
                                  {FilterMode::Point, TextureWrapMode::Mirror});
    EXPECT_EQ(Sprite::Create("plain", 1, 1)->sampling,
              (Sampling{FilterMode::Bilinear, TextureWrapMode::Clamp}));
    auto sprite = Sprite::Over(*texture, {0, 0});
    EXPECT_NE(sprite->id, texture->id);
    EXPECT_EQ(sprite->pixels, texture->pixels);
    EXPECT_EQ(sprite->border, texture->border);
    EXPECT_EQ(sprite->sampling, texture->sampling);
    EXPECT_EQ(sprite->pivot, Vector2(0, 0));
    EXPECT_EQ(texture->pivot, Vector2(0.5f, 0.5f));
}

float FanArea(const std::vector<Vector2>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

Rect FanBounds(const std::vector<Vector2>& fan) {
    return Rect::Bounds(fan.begin(), fan.end());
}

TEST_F(UiTest, SlicedImagesKeepTheirCornersAndAspectImagesTheirProportions) {
    Image& panel = ui::AddImage(root, "Panel", {600, 400});
    panel.setType(Image::Type::Sliced);
    panel.setSprite(Sprite::Create("round", 64, 64, {}, {24, 24, 24, 24}));
    auto slices = panel.Slices();
    ASSERT_EQ(slices.size(), 9u);
    EXPECT_EQ(slices[0].position, (Rect{-300, -200, 24, 24}));
    EXPECT_EQ(slices[4].position, (Rect{-276, -176, 552, 352}));
    EXPECT_NEAR(slices[4].uv.x, 24.0f / 64, 1e-6f);
    // Too small for both borders: they shrink together and the middle vanishes.
    panel.rectTransform()->setSizeDelta({24, 400});
    slices = panel.Slices();
    EXPECT_EQ(slices.size(), 6u);
    EXPECT_FLOAT_EQ(slices[0].position.width, 12);

    Image& car = ui::AddImage(root, "Car", {200, 100});
    car.setSprite(Sprite::Create("car", 100, 100));
    EXPECT_EQ(car.DrawRect(), (Rect{-100, -50, 200, 100}));
    car.setPreserveAspect(true);
    EXPECT_EQ(car.DrawRect(), (Rect{-50, -50, 100, 100}));
}

TEST_F(UiTest, FilledImagesShowTheirShareOfTheRectangle) {
    Image& image = ui::AddImage(root, "Bar", {100, 100});
    EXPECT_NEAR(FanArea(image.FillFan()), 1, 1e-5f);  // not filled: all of it
    image.setType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect bounds;
        float area;
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, true, 0.3f, {0, 0, 0.3f, 1}, 0.3f},
        {Image::FillMethod::Horizontal, Image::Right, true, 0.3f, {0.7f, 0, 0.3f, 1}, 0.3f},
        {Image::FillMethod::Vertical, Image::Top, true, 0.25f, {0, 0.75f, 1, 0.25f}, 0.25f},
        // From the bottom, clockwise: the lower-left quarter, then the left half.
        {Image::FillMethod::Radial360, 0, true, 0.25f, {0, 0, 0.5f, 0.5f}, 0.25f},
        {Image::FillMethod::Radial360, 0, true, 0.5f, {0, 0, 0.5f, 1}, 0.5f},
        {Image::FillMethod::Radial360, 0, false, 0.5f, {0.5f, 0, 0.5f, 1}, 0.5f},
        {Image::FillMethod::Radial360, 0, true, 0.75f, {0, 0, 1, 1}, 0.75f},
        {Image::FillMethod::Radial180, 0, true, 0.5f, {0, 0, 0.5f, 1}, 0.5f},
        {Image::FillMethod::Radial90, 0, true, 0.5f, {0, 0, 1, 1}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " origin " +
                     std::to_string(c.origin) + " amount " + std::to_string(c.amount));
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillClockwise(c.clockwise);
        image.setFillAmount(c.amount);
        auto fan = image.FillFan();
        EXPECT_NEAR(FanArea(fan), c.area, 1e-4f);
        Rect b = FanBounds(fan);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-4f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-4f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-4f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-4f);
    }
    image.setFillAmount(0);
    EXPECT_TRUE(image.FillFan().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Counts the canvas's runs of the layouts.
class RunCount : public LayoutGroup {
  public:
    int runs = 0;
    void ApplyLayout() override { ++runs; }
};

// The canvas lays out when anything below it changed since its last layout, and only then.
TEST_F(UiTest, ACanvasLaysOutWhenSomethingBelowChangedAndOnlyThen) {
    GameObject& list = ui::AddRect(root, "List", {400, 400});
    auto& count = list.AddComponent<RunCount>();
    GameObject& row = ui::AddRect(list, "Row", {400, 40});
    GameObject& label = ui::AddRect(row, "Label", {100, 40});
    GameObject& plain = list.AddChild("Plain");
    GameObject& second = Canvas::Create(scene, "Second").gameObject();
    GameObject& elsewhere = ui::AddRect(second, "Elsewhere");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool laysOut;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a deep local position",
         [&] {
             label.transform().setLocalPosition({5, 0, 0});
         },
         true},
        {"the same position again",
         [&] {
             label.transform().setLocalPosition({5, 0, 0});
         },
         false},
        {"a rotation and a scale (nothing lays out by them)",
         [&] {
             row.transform().setLocalEulerAngles({0, 0, 10});
             row.transform().setLocalScale({2, 2, 1});
         },
         false},
        {"a plain child switched off", [&] { plain.SetActive(false); }, true},
        {"and on", [&] { plain.SetActive(true); }, true},
        {"the children reordered", [&] { plain.transform().SetAsFirstSibling(); }, true},
        {"a rectangle resized",
         [&] {
             RectTransform::Of(label)->setSizeDelta({120, 40});
         },
         true},
        {"a component added", [&] { label.AddComponent<Image>(); }, true},
        {"a child added", [&] { ui::AddRect(row, "Icon"); }, true},
        {"a child destroyed at once", [&] { scene.DestroyImmediate(*scene.Find("Icon")); }, true},
        {"a child moved out", [&] { plain.transform().SetParent(&second.transform(), false); },
         true},
        {"the group switched off and on",
         [&] {
             count.setEnabled(false);
             count.setEnabled(true);
         },
         true},
        {"a change under another canvas",
         [&] {
             elsewhere.transform().setLocalPosition({1, 1, 0});
         },
         false},
    };
    canvas.UpdateLayout();
    for (const Case& c : cases) {
        const int before = count.runs;
        c.change();
        canvas.UpdateLayout();
        EXPECT_EQ(count.runs - before, c.laysOut ? 1 : 0) << c.what;
        canvas.UpdateLayout();
        EXPECT_EQ(count.runs - before, c.laysOut ? 1 : 0) << c.what << ", laid out again";
    }
    // A deferred destroy changes the tree at the end of the frame; the next layout sees it.
    scene.Destroy(row);
    const int before = count.runs;
    Frames(1);
    canvas.UpdateLayout();
    EXPECT_EQ(count.runs - before, 1);
}

// A real layout after changes only its inputs show: a setting, a child's size, a child
// switched back on.
TEST_F(UiTest, AStackFollowsItsSettingsAndItsChildrenWhenTheyChange) {
    GameObject& list = ui::AddRect(root, "List", {400, 400});
    auto& stack = list.AddComponent<LinearLayout>(LinearLayout::Axis::Vertical);
    std::vector<RectTransform*> rows;
    for (const char* name : {"A", "B", "C"})
        rows.push_back(RectTransform::Of(ui::AddRect(list, name, {400, 40})));
    auto tops = [&] {
        canvas.UpdateLayout();
        std::vector<float> out;
        for (RectTransform* r : rows)
            out.push_back(r->anchoredPosition().y + r->sizeDelta().y / 2);
        return out;
    };
    using Tops = std::vector<float>;
    EXPECT_EQ(tops(), (Tops{0, -40, -80}));
    stack.setSpacing(10);
    EXPECT_EQ(tops(), (Tops{0, -50, -100}));
    rows[0]->setSizeDelta({400, 60});
    EXPECT_EQ(tops(), (Tops{0, -70, -120}));
    rows[1]->gameObject().SetActive(false);
    rows[1]->setAnchoredPosition({0, 500});
    EXPECT_EQ(tops()[2], -70);
    rows[1]->gameObject().SetActive(true);
    EXPECT_EQ(tops(), (Tops{0, -70, -120}));
}

// The canvases of a scene: the enabled ones on active roots, back to front by sorting order,
// then in root order, as roots come, go, move and change.
TEST_F(UiTest, TheCanvasesOfASceneFollowTheirRootsAndSortingOrders) {
    auto names = [&] {
        std::vector<std::string> out;
        for (Canvas* c : Canvas::AllIn(scene))
            out.push_back(c->gameObject().name());
        return out;
    };
    using Names = std::vector<std::string>;
    Canvas& a = Canvas::Create(scene, "A");
    Canvas& b = Canvas::Create(scene, "B");
    Canvas& nested = ui::AddRect(root, "Nested").AddComponent<Canvas>();
    EXPECT_EQ(names(), (Names{"Canvas", "A", "B"}));
    a.setSortingOrder(1);
    EXPECT_EQ(names(), (Names{"Canvas", "B", "A"}));
    b.transform().SetAsFirstSibling();
    canvas.setSortingOrder(-1);
    EXPECT_EQ(names(), (Names{"Canvas", "B", "A"}));
    canvas.setSortingOrder(0);
    EXPECT_EQ(names(), (Names{"B", "Canvas", "A"}));
    b.gameObject().SetActive(false);
    a.setEnabled(false);
    EXPECT_EQ(names(), (Names{"Canvas"}));
    b.gameObject().SetActive(true);
    a.setEnabled(true);
    nested.transform().SetParent(nullptr);
    EXPECT_EQ(names(), (Names{"B", "Canvas", "Nested", "A"}));
    b.transform().SetParent(&a.transform());
    scene.DestroyImmediate(nested.gameObject());
    EXPECT_EQ(names(), (Names{"Canvas", "A"}));
    Canvas& late = Canvas::Create(scene, "Late");
    scene.Destroy(a.gameObject());
    EXPECT_EQ(names(), (Names{"Canvas", "Late", "A"}));
    Frames(1);
    EXPECT_EQ(names(), (Names{"Canvas", "Late"}));
    ASSERT_FALSE(Canvas::AllIn(scene).empty());
    EXPECT_EQ(Canvas::AllIn(scene).back(), &late);

    // A root's first canvas stands for it, as its components are now.
    Canvas& second = late.gameObject().AddComponent<Canvas>();
    EXPECT_EQ(Canvas::AllIn(scene).back(), &late);
    scene.DestroyImmediate(late);
    EXPECT_EQ(Canvas::AllIn(scene).back(), &second);
}

// The frame's layout step lists the canvases only when one of them changed, and then reaches
// each changed one.
TEST_F(UiTest, TheFrameLaysOutEveryChangedCanvas) {
    Canvas::Attach(loop);
    Canvas& other = Canvas::Create(scene, "Other");
    GameObject& panel = ui::AddRect(other.gameObject(), "Panel", {400, 200});
    GameObject& left = ui::AddRect(panel, "Left", {20, 20});
    RectTransform::Of(left)->setAnchors({0, 0}, {0, 0});
    Frames(1);
    EXPECT_FALSE(other.transform().layoutChangedBelow());
    EXPECT_FALSE(root.transform().layoutChangedBelow());

    // Only the second canvas changed.
    left.transform().setLocalPosition({-190, -90, 0});
    EXPECT_TRUE(other.transform().layoutChangedBelow());
    Frames(1);
    EXPECT_FALSE(other.transform().layoutChangedBelow());
    EXPECT_EQ(RectTransform::Of(left)->anchoredPosition(), Vector2(10, 10));
    // Each one, while the other stays as it is.
    ui::AddRect(root, "Late");
    Frames(1);
    EXPECT_FALSE(root.transform().layoutChangedBelow());
}

}  // namespace
}  // namespace engine
