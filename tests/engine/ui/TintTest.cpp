/*
 * Checks that a button's tint matches its state, which follows from its own flags, the canvas
 * groups above it and the pointer. The tests change a flag, a group or the hierarchy and compare
 * the target graphic's tint with the button's own colours. Most comparisons come straight after
 * the change; a deferred destroy shows only once a frame has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A button two levels below a panel that may carry a canvas group, beside an open panel. The
// tint must be right straight after each change, with no frame run in between.
class TintTest : public UiTest {
  protected:
    TintTest() {
        ui::AddRect(root, "Open", {720, 640}, {0, 320});
        GameObject& inner = ui::AddRect(panel, "Inner", {720, 640});
        button = &ui::AddButton(inner, "Btn", {200, 100});
    }
    const Color& tint() { return button->targetGraphic()->tint(); }
    const Color& normal() { return button->colors().normal; }
    const Color& disabled() { return button->colors().disabled; }
    const Color& pressed() { return button->colors().pressed; }
    GameObject& Object(const char* path) { return *scene.Find(path); }

    // Initialised before the constructor body runs, which hangs Inner and the button under it.
    GameObject& panel = ui::AddRect(root, "Panel", {720, 640}, {0, -320});
    Button* button = nullptr;
};

TEST_F(TintTest, FollowsEveryChangeOfTheGroupsAboveAtOnce) {
    struct Step {
        std::string what;
        std::function<void()> change;
        bool disabled;
    };
    // Set by the steps that add the groups and captured by reference, so later steps see them;
    // null until then.
    CanvasGroup* group = nullptr;
    CanvasGroup* inner = nullptr;
    // The steps build on each other and must keep this order. Inner's group stays once added and
    // is itself open, so the later locks come from the panel's group. While Inner hangs under root
    // its path is Canvas/Inner, not Canvas/Panel/Inner. The destroy comes last because group
    // dangles after it.
    const std::vector<Step> steps = {
        {"own flag off", [&] { button->setInteractable(false); }, true},
        {"own flag on", [&] { button->setInteractable(true); }, false},
        {"group added, locked",
         [&] {
             group = &panel.AddComponent<CanvasGroup>();
             group->setInteractable(false);
         },
         true},
        {"group switched off", [&] { group->setEnabled(false); }, false},
        {"group switched on", [&] { group->setEnabled(true); }, true},
        {"inner group ignores the locked one",
         [&] {
             inner = &Object("Canvas/Panel/Inner").AddComponent<CanvasGroup>();
             inner->setIgnoreParentGroups(true);
         },
         false},
        {"inner group listens again", [&] { inner->setIgnoreParentGroups(false); }, true},
        {"moved under the open panel",
         [&] { button->transform().SetParent(&Object("Canvas/Open").transform()); }, false},
        {"moved back",
         [&] { button->transform().SetParent(&Object("Canvas/Panel/Inner").transform()); }, true},
        {"inner panel moved out with it",
         [&] { Object("Canvas/Panel/Inner").transform().SetParent(&root.transform()); }, false},
        {"inner panel moved back",
         [&] { Object("Canvas/Inner").transform().SetParent(&panel.transform()); }, true},
        {"group unlocked", [&] { group->setInteractable(true); }, false},
        {"group locked", [&] { group->setInteractable(false); }, true},
        {"group destroyed at once", [&] { scene.DestroyImmediate(*group); }, false},
    };
    EXPECT_EQ(tint(), normal());
    for (const Step& step : steps) {
        step.change();
        // An update left to the frame loop would fail here; the second check shows that a frame
        // does not undo the tint.
        EXPECT_EQ(tint(), step.disabled ? disabled() : normal()) << step.what;
        Frames(1);
        EXPECT_EQ(tint(), step.disabled ? disabled() : normal()) << step.what << ", a frame on";
    }
}

TEST_F(TintTest, ADeferredDestroyOfAGroupFreesTheButtonAtTheEndOfTheFrame) {
    auto& group = panel.AddComponent<CanvasGroup>();
    group.setInteractable(false);
    scene.Destroy(group);
    // Destroy has only been requested, so the group's lock still holds until the frame ends.
    EXPECT_EQ(tint(), disabled());
    Frames(1);
    EXPECT_EQ(tint(), normal());
}

TEST_F(TintTest, PressesTintAtOnceAndADisabledButtonCatchesUpWhenEnabled) {
    // The panel's centre lies 320 below the canvas centre at (360, 640), and the button sits in
    // its middle.
    const Vector2 at = Screen({360, 320});
    events.PointerDown(at);
    EXPECT_EQ(tint(), pressed());
    events.PointerUp(at);
    EXPECT_EQ(tint(), normal());

    // Switching the button off while pressed lets go; while off it keeps its tin
    events.PointerDown(at);
    button->setEnabled(false);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(tint(), normal());
    auto& group = panel.AddComponent<CanvasGroup>();
    group.setInteractable(false);
    EXPECT_EQ(tint(), normal());
    button->setEnabled(true);
    EXPECT_EQ(tint(), disabled());

    // The same for a button whose object is switched off.
    button->gameObject().SetActive(false);
    // Unlocked while the button is inactive, so a tint kept from before would read disabled.
    // Below, the parent is switched off instead and the lock put back.
    group.setInteractable(true);
    button->gameObject().SetActive(true);
    EXPECT_EQ(tint(), normal());
    panel.SetActive(false);
    group.setInteractable(false);
    panel.SetActive(true);
    EXPECT_EQ(tint(), disabled());
}

TEST_F(TintTest, AGraphicThatJoinsLaterAndANewButtonShowTheStateAtOnce) {
    auto& group = panel.AddComponent<CanvasGroup>();
    group.setInteractable(false);
    GameObject& bare = ui::AddRect(panel, "Bare", {100, 100});
    // The button starts with no graphic. The Image added after it becomes its target without a
    // setTargetGraphic call.
    bare.AddComponent<Button>();
    Image& face = bare.AddComponent<Image>();
    EXPECT_EQ(face.tint(), disabled());
    Button& fresh = ui::AddButton(panel, "Fresh", {100, 100});
    EXPECT_EQ(fresh.targetGraphic()->tint(), disabled());
}

}  // namespace
}  // namespace engine
