/*
 * Tests the panel manager and the two pop-up animations. The manager maps a panel type to a
 * template path, builds the panel on first request under the canvas's panel root, and hands out
 * the same object until it is destroyed. Lookups that must not build are tested apart from
 * requests that may. The animation tests step frames by hand and check scale, alpha and activity
 * during and after opening and closing, including calls that interrupt a running exit.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/PopAnimation.h"
#include "game/core/ui/UIManager.h"
#include "tests/game/panels/PanelFixture.h"

namespace game {
namespace {

// A panel that counts how often it was built and keeps some state between openings.
class ProbePanel : public BasePanel {
  public:
    // Static so that the count outlives a destroyed panel; the fixture resets it for each test.
    static inline int built = 0;
    void Awake() override { ++built; }
    int state = 0;
};

class PanelManagerTest : public testing::SceneTest {
  protected:
    PanelManagerTest() {
        ProbePanel::built = 0;
        auto& canvas = scene.CreateObject("Canvas");
        panelRoot = &canvas.AddChild("Panel");
        // The template sets an offset of its own, so a test can tell that placing the panel under
        // the root keeps its local position.
        engine::Templates::Register("UI/ShopPanel", [](engine::GameObject& root) {
            root.transform().setLocalPosition({10, 20, 0});
            root.AddComponent<ProbePanel>();
        });
    }
    engine::GameObject* panelRoot;
};

TEST_F(PanelManagerTest, EveryMemberHasItsPathInDeclarationOrder) {
    const auto& paths = UIManager::Instance().panelPath();
    ASSERT_EQ(paths.size(), 34u);
    EXPECT_EQ(paths.at(PanelType::MainPanel), "UI/MainPanel");
    EXPECT_EQ(paths.at(PanelType::LuckPanel), "UI/LuckPanel");
    EXPECT_EQ(paths.at(PanelType::NewPackagePanel), "UI/NewPackagePanel");
    // With 34 paths and a last value of 33, the values run from 0 without a gap.
    EXPECT_EQ(static_cast<int>(PanelType::NewPackagePanel), 33);
}

TEST_F(PanelManagerTest, SamePanelEveryCallBuiltOnceUnderThePanelRoot) {
    UIManager& ui = UIManager::Instance();
    EXPECT_FALSE(ui.IsGetPanel(PanelType::ShopPanel));
    auto* first = ui.GetPanel<ProbePanel>(PanelType::ShopPanel);
    ASSERT_NE(first, nullptr);
    // The marker survives only if the second call returns this same object rather than a fresh
    // one, whose state would be 0.
    first->state = 7;
    first->gameObject().SetActive(false);  // closed
    auto* second = ui.GetPanel<ProbePanel>(PanelType::ShopPanel);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->state, 7);
    EXPECT_EQ(ProbePanel::built, 1);
    EXPECT_TRUE(ui.IsGetPanel(PanelType::ShopPanel));
    EXPECT_FALSE(ui.IsGetPanel(PanelType::ResultPanel));
    EXPECT_EQ(first->transform().parent(), &panelRoot->transform());
    EXPECT_EQ(first->transform().localPosition(), engine::Vector3(10, 20, 0));
    EXPECT_EQ(ui.CanvasTransform(), &panelRoot->transform());
}

TEST_F(PanelManagerTest, DestroyedPanelIsBuiltAgainUnderOneEntry) {
    UIManager& ui = UIManager::Instance();
    BasePanel* first = ui.GetPanel(PanelType::ShopPanel);
    // The manager's entry now refers to a dead panel. The next request must notice this and build
    // a new one, giving a count of two but a single child under the root.
    scene.DestroyImmediate(first->gameObject());
    BasePanel* again = ui.GetPanel(PanelType::ShopPanel);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ProbePanel::built, 2);
    EXPECT_EQ(panelRoot->transform().childCount(), 1u);
}

// Looking at a panel never builds it: only a panel that was built and still lives is found,
// as the type asked for (a subclass too), and a panel of another type is not.
TEST_F(PanelManagerTest, LookingAtAPanelNeverBuildsIt) {
    // The subclass inherits the counting Awake, so building it raises the same counter; the total
    // of 2 at the end is one shop panel and one result panel.
    class DeeperPanel : public ProbePanel {};
    class OtherPanel : public BasePanel {};
    engine::Templates::Register("UI/ResultPanel",
                                [](engine::GameObject& root) { root.AddComponent<DeeperPanel>(); });
    UIManager& ui = UIManager::Instance();
    EXPECT_EQ(ui.LoadedPanel(PanelType::ShopPanel), nullptr);
    EXPECT_EQ(ProbePanel::built, 0);
    EXPECT_FALSE(ui.IsGetPanel(PanelType::ShopPanel));
    auto* shop = ui.GetPanel<ProbePanel>(PanelType::ShopPanel);
    EXPECT_EQ(ui.LoadedPanel<ProbePanel>(PanelType::ShopPanel), shop);
    // A live panel of another type gives null rather than a pointer of the wrong type.
    EXPECT_EQ(ui.LoadedPanel<OtherPanel>(PanelType::ShopPanel), nullptr);
    BasePanel* result = ui.GetPanel(PanelType::ResultPanel);
    EXPECT_EQ(ui.LoadedPanel<ProbePanel>(PanelType::ResultPanel), result);
    EXPECT_EQ(ui.LoadedPanel<DeeperPanel>(PanelType::ResultPanel), result);
    scene.DestroyImmediate(shop->gameObject());
    EXPECT_EQ(ui.LoadedPanel(PanelType::ShopPanel), nullptr);
    EXPECT_TRUE(ui.IsGetPanel(PanelType::ShopPanel));  // it was built once
    EXPECT_EQ(ProbePanel::built, 2);
}

TEST_F(PanelManagerTest, MissingTemplateOrComponentGivesNullAndALogLine) {
    // Two different failures: the pay panel has no template in this test, while this template
    // builds an object without a panel component. Both give null, and the object already built for
    // the second must not stay under the root or count as loaded.
    engine::Templates::Register("UI/CritPanel", [](engine::GameObject&) {});
    engine::LogCapture log;
    UIManager& ui = UIManager::Instance();
    EXPECT_EQ(ui.GetPanel(PanelType::PayPanel), nullptr);
    EXPECT_EQ(ui.GetPanel(PanelType::CritPanel), nullptr);
    EXPECT_TRUE(log.Contains("UI/PayPanel"));
    EXPECT_TRUE(log.Contains("no panel component"));
    EXPECT_FALSE(ui.IsGetPanel(PanelType::CritPanel));
    EXPECT_EQ(panelRoot->transform().childCount(), 0u);
}

// A panel root with a content child, as the pop-ups have.
class PopTest : public testing::SceneTest {
  protected:
    // Both animations drive the same panel and content, so a test must let one finish before it
    // starts the other.
    PopTest() {
        panel = &scene.CreateObject("Pop");
        content = &panel->AddChild("Root");
        backdrop = &panel->AddChild("Backdrop").AddComponent<engine::Image>();
        fade = FadePop(*panel, *content);
        pop = BackdropPop(*panel, *backdrop, *content);
    }
    float Scale() const { return content->transform().localScale().x; }
    engine::GameObject* panel;
    engine::GameObject* content;
    engine::Image* backdrop;
    FadePop fade;
    BackdropPop pop;
};

TEST_F(PopTest, FadePopEntersAndExitsAtTimeScaleZero) {
    // Game time stands still, so any progress below shows that this pop-up runs on unscaled time
    // and still works while the game is paused.
    engine::Time::setTimeScale(0);
    panel->SetActive(false);
    fade.Enter();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Scale(), 0);
    ASSERT_TRUE(fade.CG);
    EXPECT_EQ(fade.CG->alpha(), 0);
    // Five frames of 0.02 seconds catch the fade partway; the next 0.2 seconds bring it to its
    // end.
    Run(0.1);
    EXPECT_GT(fade.CG->alpha(), 0.3f);
    Run(0.2);
    EXPECT_FLOAT_EQ(fade.CG->alpha(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1);

    fade.Exit();
    // Closing holds from the call until the exit has finished, and the panel is deactivated only
    // at that end.
    EXPECT_TRUE(fade.Closing());
    Run(0.3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(fade.Closing());
    EXPECT_FLOAT_EQ(fade.CG->alpha(), 0);
}

TEST_F(PopTest, SecondCloseIsIgnoredWithTheGuardAndRestartsWithout) {
    fade.Enter();
    Run(0.3);
    int done = 0;
    // With the guard on, the second exit is dropped together with its callback, so the count ends
    // at 1 and the scale does not jump.
    fade.Exit([&] { ++done; });
    Run(0.1);
    float halfway = Scale();
    fade.Exit([&] { ++done; });
    EXPECT_FLOAT_EQ(Scale(), halfway);  // not restarted
    Run(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(panel->activeSelf());

    // The third argument turns the guard off. The second exit then replaces the first one and its
    // callback, so the count goes from 1 to 2; a 3 would mean that both callbacks ran.
    FadePop unguarded(*panel, *content, false);
    unguarded.Enter();
    Run(0.3);
    unguarded.Exit([&] { ++done; });
    Run(0.1);
    unguarded.Exit([&] { ++done; });
    Run(0.3);
    EXPECT_EQ(done, 2);  // the first exit's completion was replaced by the second
}

TEST_F(PopTest, ReopenedDuringItsExitStaysOpen) {
    fade.Enter();
    Run(0.3);
    fade.Exit();
    Run(0.1);
    fade.Enter();
    // Longer than the rest of the interrupted exit, so a completion left behind by it would have
    // hidden the panel by now.
    Run(0.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(fade.CG->alpha(), 1);
    EXPECT_FALSE(fade.Closing());

    pop.Enter();
    Run(0.3);
    pop.Exit();
    Run(0.1);
    pop.Enter();
    Run(0.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(PopTest, BackdropFadeWaitsForGameTimeWhileTheBodyPopsUnscaled) {
    engine::Time::setTimeScale(0);
    pop.Enter();
    Run(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(backdrop->color().a, 0);  // paused: the backdrop stays clear
    // Only now does the backdrop begin to fade, since it follows game time; 0.3 seconds later it
    // has reached its final alpha of 0.9.
    engine::Time::setTimeScale(1);
    Run(0.3);
    EXPECT_FLOAT_EQ(backdrop->color().a, 0.9f);
    EXPECT_EQ(backdrop->color().r, 0);

    pop.Exit();
    Run(0.3);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace game
