#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto& group = root.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image& bg = ui::AddImage(root, "T" + std::to_string(i), {100, 100}, {-200.f + 200 * i, 0});
        Image& check = ui::AddImage(bg.gameObject(), "Check", {50, 50});
        check.setRaycastTarget(false);
        auto& t = bg.gameObject().AddComponent<Toggle>();
        t.setGraphic(&check);
        t.setGroup(&group);
        t.onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    events.Click("Canvas/T0");
    events.Click("Canvas/T2");
    // The group turns the others off before the new one reports.
    EXPECT_THAT(changes, ElementsAre("0+", "0-", "2+"));
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tint().a, 0);
    EXPECT_FLOAT_EQ(toggles[2]->graphic()->tint().a, 1);
    // The last one on stays on unless the group allows none.
    events.Click("Canvas/T2");
    EXPECT_TRUE(toggles[2]->isOn());
    group.setAllowSwitchOff(true);
    events.Click("Canvas/T2");
    EXPECT_FALSE(group.AnyTogglesOn());
    // Without a group a toggle just flips.
    toggles[1]->setGroup(nullptr);
    toggles[1]->setIsOn(true);
    toggles[0]->setIsOn(true);
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(UiTest, InputFieldTakesTypedTextUpToItsLimit) {
    Image& bg = ui::AddImage(root, "Code", {400, 80});
    Text& shown = ui::AddText(bg.gameObject(), "Text", "", 32, {400, 80});
    Text& hint = ui::AddText(bg.gameObject(), "Hint", "输入兑换码", 32, {400, 80});
    shown.setRaycastTarget(false);
    hint.setRaycastTarget(false);
    auto& field = bg.gameObject().AddComponent<InputField>();
    field.setTextComponent(&shown);
    field.setPlaceholder(&hint);
    field.setCharacterLimit(4);
    std::vector<std::string> submitted;
    field.onSubmit().AddListener([&](const std::string& s) { submitted.push_back(s); });

    auto type = [&](std::string_view text, KeyCode key = KeyCode::None) {
        Input::BeginFrame();
        Input::FeedText(text);
        if (key != KeyCode::None) {
            Input::FeedKey(key, true);
            Input::FeedKey(key, false);
        }
        Frames(1);
    };
    type("ab");  // not focused yet
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(events.Click("Canvas/Code"));
    EXPECT_TRUE(field.isFocused());
    type("a钻");
    type("石不足");
    EXPECT_EQ(field.text(), "a钻石不");
    EXPECT_EQ(shown.text(), "a钻石不");
    EXPECT_FALSE(hint.enabled());
    type("", KeyCode::Backspace);
    EXPECT_EQ(field.text(), "a钻石");
    type("\x01", KeyCode::Return);
    EXPECT_THAT(submitted, ElementsAre("a钻石"));
    EXPECT_FALSE(field.isFocused());
    type("zz");
    EXPECT_EQ(field.text(), "a钻石");
    // A press elsewhere ends the edit too.
    events.Click("Canvas/Code");
    EXPECT_TRUE(field.isFocused());
    events.Tap({10, 10});
    EXPECT_FALSE(field.isFocused());
}

// What a keyboard sends within one frame, played in its order; while the field has the
// keyboard the keys that type press nothing (the race button, the developer keys), and the
// others still count.
TEST_F(UiTest, InputFieldPlaysTheFramesKeysInOrderAndTypedKeysPressNothing) {
    Image& bg = ui::AddImage(root, "Code", {400, 80});
    auto& field = bg.gameObject().AddComponent<InputField>();
    field.setCharacterLimit(6);
    std::vector<std::string> seen;
    field.onSubmit().AddListener([&](const std::string& s) { seen.push_back("submit " + s); });
    field.onEndEdit().AddListener([&](const std::string& s) { seen.push_back("end " + s); });
    ASSERT_TRUE(events.Click("Canvas/Code"));
    ASSERT_TRUE(Input::textCaptured());

    Input::BeginFrame();
    Input::FeedText("ab");
    Input::FeedKey(KeyCode::Backspace, true);
    Input::FeedKey(KeyCode::Backspace, false);
    Input::FeedText("c礼包");
    Input::FeedKey(KeyCode::Backspace, true);  // a whole character, not a byte
    Input::FeedKey(KeyCode::Backspace, false);
    Input::FeedKey(KeyCode::Space, true);  // the space key types a blank only
    Input::FeedText(" ");
    Input::FeedKey(KeyCode::K, true);
    Input::FeedText("k");
    Input::FeedKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_EQ(field.text(), "ac礼 k");
    Input::FeedKey(KeyCode::Space, false);
    Input::FeedKey(KeyCode::K, false);
    Input::FeedKey(KeyCode::Escape, false);

    // A held Backspace repeats; typing past the limit is dropped, not cut later.
    Input::BeginFrame();
    Input::FeedKey(KeyCode::Backspace, true);
    Input::FeedKeyRepeat(KeyCode::Backspace);
    Input::FeedKeyRepeat(KeyCode::Backspace);
    Input::FeedText("xyz12345");
    Frames(1);
    EXPECT_EQ(field.text(), "acxyz1");
    Input::FeedKey(KeyCode::Backspace, false);

    // Return submits what was typed before it in the frame; what follows it is not typed.
    Input::BeginFrame();
    Input::FeedKey(KeyCode::Backspace, true);
    Input::FeedKey(KeyCode::Return, true);
    Input::FeedText("q");
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"submit acxyz", "end acxyz"}));
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(Input::textCaptured());
    Input::BeginFrame();
    Input::FeedKey(KeyCode::Space, false);
    Input::FeedKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));  // the race button again
}

// The field shows what was typed as typed, and a blinking caret after its end while it has the
// keyboard.
TEST_F(UiTest, AFocusedFieldShowsItsTextPlainWithACaretAfterIt) {
    Image& bg = ui::AddImage(root, "Code", {400, 80});
    Text& shown = ui::AddText(bg.gameObject(), "Text", "", 32, {400, 80});
    shown.setRaycastTarget(false);
    shown.setAlignment(TextAnchor::MiddleCenter);
    auto& field = bg.gameObject().AddComponent<InputField>();
    field.setTextComponent(&shown);
    EXPECT_FALSE(shown.richText());
    EXPECT_EQ(field.caret(), nullptr);
    ASSERT_TRUE(events.Click("Canvas/Code"));
    Graphic* caret = field.caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->enabled());
    EXPECT_FALSE(caret->raycastTarget());
    auto caretX = [&] { return RectTransform::Of(caret->gameObject())->WorldRect().center().x; };
    EXPECT_NEAR(caretX(), 360, 3);  // an empty centred text starts in the middle

    auto type = [&](std::string_view text) {
        Input::BeginFrame();
        Input::FeedText(text);
        Frames(1);
    };
    type("<b>");
    EXPECT_EQ(shown.text(), "<b>");
    const float afterThree = caretX();
    EXPECT_GT(afterThree, 360);
    type("wide");
    EXPECT_GT(caretX(), afterThree);
    EXPECT_EQ(shown.text(), "<b>wide");
    Input::BeginFrame();
    Frames(40);  // 0.67 s without typing: the blink is off
    EXPECT_FALSE(caret->enabled());
    type("x");
    EXPECT_TRUE(caret->enabled());
    events.Tap({10, 10});
    EXPECT_FALSE(caret->enabled());
}

TEST_F(UiTest, AFieldLetsGoOfTheKeyboardWhenItGoesAway) {
    Image& bg = ui::AddImage(root, "Code", {400, 80});
    bg.gameObject().AddComponent<InputField>();
    ASSERT_TRUE(events.Click("Canvas/Code"));
    ASSERT_TRUE(Input::textCaptured());
    bg.gameObject().SetActive(false);
    EXPECT_FALSE(Input::textCaptured());
    bg.gameObject().SetActive(true);
    ASSERT_TRUE(events.Click("Canvas/Code"));
    scene.Destroy(bg.gameObject());
    Frames(1);
    EXPECT_FALSE(Input::textCaptured());
}

TEST_F(UiTest, SliderFollowsPointerAndClampsValue) {
    Image& bg = ui::AddImage(root, "Slider", {400, 40});
    GameObject& area = ui::AddRect(bg.gameObject(), "Area");
    RectTransform::Of(area)->SetStretch();
    GameObject& fill = ui::AddImage(area, "Fill", {0, 0}).gameObject();
    auto& slider = bg.gameObject().AddComponent<Slider>();
    slider.setFillRect(RectTransform::Of(fill));
    slider.setRange(0, 10);
    std::vector<float> values;
    slider.onValueChanged().AddListener([&](float v) { values.push_back(v); });
    slider.setValue(25);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_FLOAT_EQ(RectTransform::Of(fill)->WorldRect().width, 400);
    slider.setWholeNumbers(true);
    events.PointerDown(Screen({160 + 100 + 3, 640}));  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 3);
    events.PointerMove(Screen({160 + 300, 640}));
    events.PointerMove(Screen({900, 640}));
    events.PointerUp(Screen({900, 640}));
    EXPECT_THAT(values, ElementsAre(10, 3, 8, 10));
    EXPECT_NEAR(RectTransform::Of(fill)->WorldRect().width, 400, 1e-3f);
}

class ScrollTest : public UiTest {
  protected:
    ScrollTest() {
        Image& view = ui::AddImage(root, "View", {400, 200});
        view.gameObject().AddComponent<RectMask>();
        content = RectTransform::Of(ui::AddRect(view.gameObject(), "Content", {1200, 200}));
        content->setPivot({0, 0.5f});
        content->setAnchors({0, 0.5f}, {0, 0.5f});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->setContent(content);
        scroll->setVertical(false);
    }
    void Drag(float dx, int steps = 4, double frame = 1.0 / 60) {
        Vector2 p = Screen({360, 640});
        events.PointerDown(p);
        for (int i = 1; i <= steps; ++i) {
            events.PointerMove(p + Vector2(dx * i / steps, 20.0f * i / steps));
            Frames(1, frame);
        }
        events.PointerUp(p + Vector2(dx, 20));
    }
    RectTransform* content;
    ScrollRect* scroll;
};

TEST_F(ScrollTest, DragMovesOnlyAllowedAxesAndInertiaGlides) {
    // The drag starts where the pointer passed the threshold (after the first 25 px).
    Drag(-100);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -75);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_LT(scroll->velocity().x, -300);
    Frames(10);
    EXPECT_LT(content->anchoredPosition().x, -100);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    // Inside its bounds: the end of the strip at most.
    EXPECT_GE(content->anchoredPosition().x, -800 - 1);
}

TEST_F(ScrollTest, ElasticSpringsBackAndClampedNeverLeaves) {
    Drag(150);  // past the start
    EXPECT_GT(content->anchoredPosition().x, 0);
    EXPECT_LT(content->anchoredPosition().x, 150);  // the rubber band gives less than the pull
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5f);

    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    Drag(-2000);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
    Frames(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
    scroll->setNormalizedPosition({0.5f, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -400);
}

TEST_F(ScrollTest, AnOutsideMoveStopsTheGlide) {
    Drag(-100);
    Frames(1);
    ASSERT_NE(scroll->velocity().x, 0);
    content->setAnchoredX(-390);  // a snap
    Frames(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -390);
}

// The wheel over the strip, or over a widget on it, moves it a step a notch and stops at its
// ends, elastic or not; elsewhere it moves nothing.
TEST_F(ScrollTest, TheWheelStepsTheStripUnderThePointerAndStopsAtItsEnds) {
    std::vector<std::string> log;
    Image& item = ui::AddImage(content->gameObject(), "Item", {200, 150});
    item.gameObject().AddComponent<EventLog>(log);
    const float step = scroll->scrollSensitivity();
    events.Scroll(Screen({360, 640}), {0, -1});  // down: on to the right
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -step);
    // Through the polled input, as the window feeds it.
    Input::BeginFrame();
    Input::FeedMousePosition(Screen({360, 640}));
    Input::FeedScroll({0, -2});
    events.ProcessInput();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -3 * step);
    EXPECT_TRUE(log.empty());
    events.Scroll(Screen({360, 640}), {0, -100});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
    Frames(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
    events.Scroll(Screen({360, 640}), {1.5f, 0});  // a tilt to the right is the same way
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
    events.Scroll(Screen({360, 640}), {0, 100});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    events.Scroll(Screen({360, 200}), {0, -1});  // below the strip
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);

    // A list that moves up and down: wheel down shows what lies below.
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    content->setAnchors({0.5f, 1}, {0.5f, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({400, 1000});
    content->setAnchoredPosition({0, 0});
    events.Scroll(Screen({360, 640}), {0, -1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, step);
    events.Scroll(Screen({360, 640}), {0, 1});
    events.Scroll(Screen({360, 640}), {0, 1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(UiTest, GridPlacesActiveChildrenRowByRow) {
    GameObject& grid = ui::AddRect(root, "Grid", {400, 400});
    auto& layout = grid.AddComponent<GridLayout>();
    layout.setCellSize({100, 50});
    layout.setSpacing({10, 20});
    layout.setPadding({5, 5, 10, 10});
    layout.setConstraint(GridLayout::Constraint::FixedColumnCount, 3);
    layout.setChildAlignment(TextAnchor::UpperCenter);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(RectTransform::Of(ui::AddRect(grid, "C" + std::to_string(i))));
    cells[1]->gameObject().SetActive(false);
    canvas.UpdateLayout();
    // Grid top-left is (160, 840); the 320-wide block is centred in the 390 inside.
    float left = 160 + 5 + (390 - 320) / 2.0f;
    auto expectCell = [&](int i, int col, int row) {
        Rect r = cells[i]->WorldRect();
        EXPECT_NEAR(r.x, left + col * 110, 1e-3f) << i;
        EXPECT_NEAR(r.yMax(), 840 - 10 - row * 70, 1e-3f) << i;
        EXPECT_NEAR(r.width, 100, 1e-3f) << i;
    };
    expectCell(0, 0, 0);
    expectCell(2, 1, 0);
    expectCell(3, 2, 0);
    expectCell(4, 0, 1);

    // Fitted to its rows, as a scroll view's content.
    layout.setFitContent(true);
    canvas.UpdateLayout();
    EXPECT_NEAR(RectTransform::Of(grid)->size().y, 10 + 50 + 20 + 50 + 10, 1e-3f);
}

TEST_F(UiTest, ListStacksChildrenAtTheirSizesAndFitsItsContent) {
    GameObject& list = ui::AddRect(root, "List", {400, 100});
    auto& layout = list.AddComponent<LinearLayout>(LinearLayout::Axis::Vertical);
    layout.setSpacing(10);
    layout.setPadding({0, 0, 5, 5});
    layout.setChildAlignment(TextAnchor::UpperCenter);
    layout.setFitContent(true);
    RectTransform* a = RectTransform::Of(ui::AddRect(list, "A", {300, 50}));
    RectTransform* b = RectTransform::Of(ui::AddRect(list, "B", {200, 80}));
    canvas.UpdateLayout();
    EXPECT_NEAR(RectTransform::Of(list)->size().y, 5 + 50 + 10 + 80 + 5, 1e-3f);
    float top = RectTransform::Of(list)->WorldRect().yMax();
    EXPECT_EQ(a->WorldRect(), (Rect{210, top - 5 - 50, 300, 50}));
    EXPECT_EQ(b->WorldRect(), (Rect{260, top - 65 - 80, 200, 80}));
}

TEST_F(UiTest, DrawListFollowsHierarchyWithGroupAlphaAndClips) {
    Image& back = ui::AddImage(root, "Back", {720, 1280}, {0, 0}, {0, 0, 0, 0.9f});
    GameObject& panel = ui::AddRect(root, "Panel", {600, 600});
    panel.AddComponent<CanvasGroup>().setAlpha(0.5f);
    panel.AddComponent<RectMask>();
    Image& body = ui::AddImage(panel, "Body", {800, 100});
    Text& title = ui::AddText(panel, "Title", "标题", 44, {600, 60});
    GameObject& hidden = ui::AddImage(panel, "Hidden", {10, 10}).gameObject();
    hidden.SetActive(false);
    auto items = canvas.DrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image, &back);
    EXPECT_FALSE(items[0].clip.has_value());
    EXPECT_EQ(items[1].image, &body);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    ASSERT_TRUE(items[1].clip.has_value());
    EXPECT_EQ(*items[1].clip, (Rect{60, 340, 600, 600}));
    EXPECT_EQ(items[2].text, &title);
    EXPECT_EQ(items[2].corners[0], Vector2(60, 610));
    // Text lines are placed through the item's own space, here on a window of twice the size.
    canvas.SetScreenSize(1440, 2560);
    items = canvas.DrawList();
    TextLayout layout = items[2].text->Layout();
    Vector4 p = items[2].localToCanvas * Vector4(layout.lines[0].topLeft, 0, 1);
    EXPECT_NEAR(p.x, 60, 1e-3f);
    EXPECT_NEAR(p.y, 670, 1e-3f);
    EXPECT_EQ(items[2].corners[0], Vector2(60, 610));  // canvas units do not change
}

// What an object draws follows its components even when one leaves and another joins between
// two frames, leaving their number as it was.
TEST_F(UiTest, DrawListFollowsAGraphicThatReplacesAnotherComponent) {
    struct Marker : Component {};
    GameObject& slot = ui::AddRect(root, "Slot", {100, 100});
    Marker& marker = slot.AddComponent<Marker>();
    EXPECT_TRUE(canvas.DrawList().empty());
    scene.DestroyImmediate(marker);
    Image& icon = slot.AddComponent<Image>();
    auto items = canvas.DrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].image, &icon);
    scene.DestroyImmediate(icon);
    EXPECT_TRUE(canvas.DrawList().empty());
}

}  // namespace
}  // namespace engine
