/*
 * Checks how pointer input turns into press, drag, drop, click and hover events on UI objects.
 * Tests send pointer calls straight to the event system, name widgets by path, or feed polled
 * input that is acted on when the loop runs a frame. A gesture hits the front-most graphic that
 * accepts the pointer, and its events go to a handler on that object or above it. The two cells
 * write what they receive to one shared log, so tests compare order as well as content and clear
 * the log between gestures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class EventTest : public UiTest {
  protected:
    // Two cells side by side on a backdrop that takes hits but handles nothing.
    EventTest() {
        // Added first, so it lies behind both cells and catches a pointer that misses them. As it
        // handles nothing, a release over it gives no drop entry.
        ui::AddImage(root, "Backdrop", {720, 1280});
        for (const char* name : {"A", "B"}) {
            // Offsets run from the centre of the 720 x 1280 root: 360 - 150 = 210 and 360 + 150 =
            // 510, the x values in A() and B(). The cells span 110 to 310 and 410 to 610.
            Image& cell =
                ui::AddImage(root, name, {200, 200}, {name[0] == 'A' ? -150.f : 150.f, 0});
            cell.gameObject().AddComponent<EventLog>(log);
        }
    }
    Vector2 A() const { return Screen({210, 640}); }
    Vector2 B() const { return Screen({510, 640}); }
    void DragTo(Vector2 from, Vector2 to) {
        events.PointerDown(from);
        // Moves in quarters and lands exactly on the target when i is 4. From A to B a step is 75,
        // enough to start the drag on the first move.
        for (int i = 1; i <= 4; ++i)
            events.PointerMove(from + (to - from) * (i / 4.0f));
        events.PointerUp(to);
    }
    std::vector<std::string> log;
};

// The release comes before the drop, and the end of the drag comes last. The four moves of DragTo
// show up as a single drag entry.
TEST_F(EventTest, DragAndDropOrder) {
    struct Case {
        const char* name;
        Vector2 to;
        std::vector<std::string> expected;
    } cases[] = {
        {"onto a cell", B(), {"down:A", "begin:A", "drag:A", "up:A", "drop:B", "end:A"}},
        {"onto empty space", Screen({360, 1000}), {"down:A", "begin:A", "drag:A", "up:A", "end:A"}},
        {"out of the canvas", Vector2(-50, 640), {"down:A", "begin:A", "drag:A", "up:A", "end:A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so entries left by the previous drag would break the next
        // comparison.
        log.clear();
        DragTo(A(), c.to);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventTest, ClickNeedsPressAndReleaseWithoutADrag) {
    events.PointerDown(A());
    events.PointerUp(A());
    EXPECT_THAT(log, ElementsAre("down:A", "up:A", "click:A"));

    // Moving under the threshold is still a click.
    log.clear();
    events.PointerDown(A());
    events.PointerMove(A() + Vector2(5, 0));
    events.PointerUp(A() + Vector2(5, 0));
    EXPECT_THAT(log, ElementsAre("down:A", "up:A", "click:A"));

    // A drag away and back onto the pressed cell gives no click.
    log.clear();
    events.PointerDown(A());
    events.PointerMove(B());
    events.PointerMove(A());
    events.PointerUp(A());
    // A lies under the release point, so it receives its own drop. The drag that began rules out
    // the click, although press and release are on the same cell.
    EXPECT_THAT(log, ElementsAre("down:A", "begin:A", "drag:A", "up:A", "drop:A", "end:A"));

    // Release over another object: no click.
    log.clear();
    scene.Find("Canvas/B")->GetComponent<EventLog>()->setEnabled(false);
    events.PointerDown(A());
    // This point is (510, 940), 200 above B's top edge at 740, so the backdrop is hit. No move is
    // sent before the release, so no drag begins.
    events.PointerUp(B() + Vector2(0, 300));
    EXPECT_THAT(log, ElementsAre("down:A", "up:A"));
}

TEST_F(EventTest, HitsSkipHiddenBlockedAndNonTargetGraphics) {
    // A cover over cell A in each way that must let the pointer through, and two that must not.
    auto cover = [&](const char* name) -> GameObject& {
        // A 300 x 300 cover around A's centre hides the whole 200 x 200 cell, and a newer sibling
        // lies in front of an older one.
        return ui::AddImage(root, name, {300, 300}, {-150, 0}).gameObject();
    };
    GameObject& hiddenParent = ui::AddRect(root, "HiddenParent", {720, 1280});
    ui::AddImage(hiddenParent, "Cover", {300, 300}, {-150, 0});
    hiddenParent.SetActive(false);
    GameObject& group = cover("Blocking");
    group.AddComponent<CanvasGroup>().setBlocksRaycasts(false);
    // The child has no group of its own, so it lets the pointer through only because the parent's
    // group setting reaches down to it.
    ui::AddImage(group, "Child", {300, 300});
    cover("NotTarget").GetComponent<Image>()->setRaycastTarget(false);
    cover("Disabled").GetComponent<Image>()->setEnabled(false);
    GameObject& popIn = cover("ScaledToNothing");
    popIn.transform().setLocalScale({0, 0, 0});
    // One check serves for all the covers so far: if one of them took the hit, its name would
    // appear in the failure.
    EXPECT_EQ(events.RaycastFront(A())->name(), "A");

    GameObject& clear = cover("Invisible");
    clear.GetComponent<Image>()->setAlpha(0);  // alpha 0 alone still takes the pointer
    EXPECT_EQ(events.RaycastFront(A())->name(), "Invisible");
    // A group alpha of 0 does not stop hits either; it takes the blocksRaycasts change below.
    clear.AddComponent<CanvasGroup>().setAlpha(0);
    EXPECT_EQ(events.RaycastFront(A())->name(), "Invisible");
    clear.GetComponent<CanvasGroup>()->setBlocksRaycasts(false);
    EXPECT_EQ(events.RaycastFront(A())->name(), "A");

    // Every hit, front-most first; later siblings lie in front.
    auto hits = events.RaycastAll(A());
    // Stops the test on a wrong size, because the next lines index both elements. B is not among
    // the hits: its left edge is at 410 and the point is at 210.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->gameObject().name(), "A");
    EXPECT_EQ(hits[1]->gameObject().name(), "Backdrop");
    scene.Find("Canvas/A")->transform().SetAsLastSibling();
    scene.Find("Canvas/Backdrop")->transform().SetAsLastSibling();
    EXPECT_EQ(events.RaycastFront(A())->name(), "Backdrop");
}

TEST_F(EventTest, MasksClipHits) {
    GameObject& viewport = ui::AddImage(root, "Viewport", {100, 100}, {-150, 0}).gameObject();
    viewport.AddComponent<RectMask>();
    ui::AddImage(viewport, "Content", {600, 600});
    EXPECT_EQ(events.RaycastFront(A())->name(), "Content");
    // The viewport reaches 50 from its centre and cell A reaches 100, so 80 up is outside the mask
    // but still on A. The content reaches 300 and would take this hit if it were not clipped.
    EXPECT_EQ(events.RaycastFront(A() + Vector2(0, 80))->name(), "A");
}

TEST_F(EventTest, EventsGoToTheNearestHandlerAbove) {
    // The car view inside a cell handles nothing: the cell takes its press and drag.
    GameObject& cell = *scene.Find("Canvas/A");
    ui::AddImage(cell, "Car", {150, 100});
    // A floating copy that must not take hits does not steal the drop.
    Image& floating = ui::AddImage(root, "Floating", {187, 187}, {150, 0});
    floating.setRaycastTarget(false);
    DragTo(A(), B());
    EXPECT_THAT(log, ElementsAre("down:A", "begin:A", "drag:A", "up:A", "drop:B", "end:A"));
}

TEST_F(EventTest, PressReceiverOtherThanTheDragReceiverIsReleasedAtDragStart) {
    // A button inside a scrolling strip: the strip takes the drag, the button the press.
    std::vector<std::string> strip;
    GameObject& list = ui::AddImage(root, "List", {720, 300}, {0, 400}).gameObject();
    auto& trigger = list.AddComponent<EventTrigger>();
    trigger.onDrag = [&](PointerEventData&) { strip.push_back("drag"); };
    trigger.onEndDrag = [&](PointerEventData&) { strip.push_back("end"); };
    Button& button = ui::AddButton(list, "Btn", {100, 100});
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    Vector2 p = Screen({360, 1040});
    events.PointerDown(p);
    EXPECT_TRUE(button.pressed());
    // A move of 30 stays on the button, which reaches 50 from its centre. The pressed state
    // therefore ends because the drag starts, not because the pointer left.
    events.PointerMove(p + Vector2(30, 0));
    EXPECT_FALSE(button.pressed());
    events.PointerUp(p + Vector2(30, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(strip, ElementsAre("drag", "end"));
}

TEST_F(EventTest, ButtonsHonourInteractableAndCanvasGroups) {
    GameObject& panel = ui::AddRect(root, "Panel", {720, 1280});
    Button& button = ui::AddButton(panel, "BuyBtn", {200, 100}, {0, -400});
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    EXPECT_TRUE(events.Click("Canvas/Panel/BuyBtn"));
    EXPECT_EQ(clicks, 1);

    button.setInteractable(false);
    events.Click("Canvas/Panel/BuyBtn");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.targetGraphic()->tint(), button.colors().disabled);
    button.setInteractable(true);

    auto& group = panel.AddComponent<CanvasGroup>();
    // The group sits on the panel while the button's own flag stays true, so a button reacts only
    // when both allow it.
    group.setInteractable(false);
    events.Click("Canvas/Panel/BuyBtn");
    EXPECT_EQ(clicks, 1);
    group.setInteractable(true);

    // The pressed state tints the graphic without touching its colour.
    button.targetGraphic()->setColor(Color::FromHex(0xFF9F1C));
    // The button's centre: 640 - 400 = 240.
    events.PointerDown(Screen({360, 240}));
    EXPECT_EQ(button.targetGraphic()->tint(), button.colors().pressed);
    EXPECT_EQ(button.targetGraphic()->color(), Color::FromHex(0xFF9F1C));
    events.PointerUp(Screen({360, 240}));
    // One click by path and this one; the two attempts while not interactable added nothing.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.targetGraphic()->tint(), button.colors().normal);
}

TEST_F(EventTest, ClickByPathReportsMissingAndCoveredWidgets) {
    LogCapture logs;
    EXPECT_FALSE(events.Click("Canvas/Nope"));
    EXPECT_TRUE(logs.Contains("Canvas/Nope"));
    // Fills the canvas in front of A, so the click by path is refused and the message names the
    // covering object.
    ui::AddImage(root, "Overlay", {720, 1280});
    EXPECT_FALSE(EventSystem::Click(scene, "Canvas/A"));
    EXPECT_TRUE(logs.Contains("Canvas/Overlay"));
    EXPECT_TRUE(log.empty());
    scene.Find("Canvas/Overlay")->SetActive(false);
    EXPECT_TRUE(EventSystem::Drag(scene, "Canvas/A", "Canvas/B"));
    EXPECT_THAT(log, ElementsAre("down:A", "begin:A", "drag:A", "up:A", "drop:B", "end:A"));
}

TEST_F(EventTest, EnterAndExitFollowThePointerAcrossObjects) {
    std::vector<std::string> hover;
    // The parameter is a reference, so the handlers stay bound to the GameObject itself after this
    // lambda returns.
    auto watch = [&](GameObject& g) {
        auto& t = g.AddComponent<EventTrigger>();
        t.onPointerEnter = [&hover, &g](PointerEventData&) {
            hover.push_back("enter:" + g.name());
        };
        t.onPointerExit = [&hover, &g](PointerEventData&) { hover.push_back("exit:" + g.name()); };
    };
    GameObject& a = *scene.Find("Canvas/A");
    GameObject& car = ui::AddImage(a, "Car", {100, 100}).gameObject();
    watch(a);
    watch(car);
    watch(*scene.Find("Canvas/B"));
    events.PointerMove(A());                   // over the car inside A
    events.PointerMove(A() + Vector2(80, 0));  // still A, off the car
    events.PointerMove(B());
    events.PointerMove(Vector2(-10, -10));  // off the canvas
    // Enter runs from the inner object outwards. Moving off the car onto A's bare part exits only
    // the car, and A is not entered a second time.
    EXPECT_THAT(hover,
                ElementsAre("enter:Car", "enter:A", "exit:Car", "exit:A", "enter:B", "exit:B"));
}

TEST_F(EventTest, DestroyingTheDraggedObjectMidGestureIsSafe) {
    events.PointerDown(A());
    events.PointerMove(B());
    // A is gone in the middle of its drag, so its up and end entries are missing below, while B
    // still gets the drop.
    scene.DestroyImmediate(*scene.Find("Canvas/A"));
    events.PointerMove(B() + Vector2(1, 0));
    events.PointerUp(B());
    EXPECT_THAT(log, ElementsAre("down:A", "begin:A", "drag:A", "drop:B"));

    // A handler that destroys its own object at once, on press, hover and drop.
    log.clear();
    GameObject& bomb = ui::AddImage(root, "Bomb", {100, 100}, {0, 400}).gameObject();
    auto& trigger = bomb.AddComponent<EventTrigger>();
    trigger.onPointerEnter = [&](PointerEventData&) {};
    // The handler relies on pointerPress being set before it runs. Once it has run, the bomb and
    // trigger references dangle, so the outcome is checked by a path lookup.
    trigger.onPointerDown = [&](PointerEventData& e) { scene.DestroyImmediate(*e.pointerPress); };
    trigger.onDrag = [](PointerEventData&) {};
    Vector2 p = Screen({360, 1040});
    events.PointerDown(p);
    events.PointerMove(p + Vector2(40, 0));
    events.PointerUp(p + Vector2(40, 0));
    EXPECT_EQ(scene.Find("Canvas/Bomb"), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, PolledInputDrivesGesturesAndKeepsBothEdgesOfAFrame) {
    events.Attach(loop);
    Input::BeginFrame();
    Input::FeedMousePosition(A());
    Input::FeedMouseButton(0, true);
    // Press and release fall in the same frame: the held state is already false, yet both edges
    // stay readable, so a quick tap still becomes a full click.
    Input::FeedMouseButton(0, false);
    Input::FeedKey(KeyCode::Space, true);
    Input::FeedKey(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("down:A", "up:A", "click:A"));
    // A scripted tap on a widget by its path, seen by the polled state as well.
    log.clear();
    Vector2 b;
    ASSERT_TRUE(events.ScreenPointOf("Canvas/B", b));
    // Starts a new frame so that the release edge checked below comes from this tap and not from
    // the earlier one.
    Input::BeginFrame();
    Input::FeedTap(b);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("down:B", "up:B", "click:B"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace engine
