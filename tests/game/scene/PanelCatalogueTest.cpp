#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/CurrencyPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultPanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::PanelType;

size_t Count(const engine::LogCapture& log, std::string_view fragment) {
    size_t n = 0;
    for (const auto& line : log.Lines())
        n += line.text.find(fragment) != std::string::npos;
    return n;
}

// Every panel type of the game has its own panel in the real scene: none is left unbuilt.
TEST(PanelCatalogue, EveryPanelTypeLoadsItsPanel) {
    game_test::GameWorld w;
    ASSERT_TRUE(w.Start());
    engine::LogCapture log;
    for (int i = 0; i < game::kPanelTypeCount; ++i) {
        const auto type = static_cast<PanelType>(i);
        game::BasePanel* panel = game::UIManager::Instance().GetPanel(type);
        ASSERT_NE(panel, nullptr) << game::ToString(type);
        EXPECT_EQ(panel->gameObject().name(), std::string(game::ToString(type)) + "(Clone)");
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Opening a panel again binds nothing twice: after three openings every button of every panel
// has the listeners it had after the first, so one tap does one thing (asks for one ad, pays one
// reward).
TEST(PanelCatalogue, OpeningAPanelAgainAddsNoListener) {
    game_test::GameWorld w;
    ASSERT_TRUE(w.Start());
    game::UIManager& ui = game::UIManager::Instance();
    auto listeners = [](game::BasePanel& panel) {
        std::vector<size_t> counts;
        for (engine::Button* b : panel.gameObject().GetComponentsInChildren<engine::Button>(true))
            counts.push_back(b->onClick().listenerCount());
        return counts;
    };
    for (int i = 0; i < game::kPanelTypeCount; ++i) {
        const auto type = static_cast<PanelType>(i);
        if (type == PanelType::MainPanel) continue;  // it stays open under every other
        game::BasePanel* panel = ui.GetPanel(type);
        ASSERT_NE(panel, nullptr);
        std::vector<size_t> first;
        for (int opening = 0; opening < 3; ++opening) {
            panel->OnEnter();
            w.Run(0.5);
            panel->OnExit();
            w.Run(1.0);
            if (opening == 0) first = listeners(*panel);
        }
        EXPECT_EQ(listeners(*panel), first) << game::ToString(type);
    }
}

// Every close button of the game's panels reads as one: a round button with a drawn cross, no
// letter on it.
TEST(PanelCatalogue, EveryCloseButtonIsARoundButtonWithADrawnCross) {
    game_test::GameWorld w;
    ASSERT_TRUE(w.Start());
    for (int i = 0; i < game::kPanelTypeCount; ++i)
        ASSERT_NE(game::UIManager::Instance().GetPanel(static_cast<PanelType>(i)), nullptr);
    engine::GameObject* canvas = w.scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    size_t closers = 0;
    for (engine::Button* b : canvas->GetComponentsInChildren<engine::Button>(true)) {
        const std::string& name = b->gameObject().name();
        if (name != "CloseBtn" && name != "MultiCloseBtn") continue;
        ++closers;
        for (engine::Text* t : b->gameObject().GetComponentsInChildren<engine::Text>(true))
            EXPECT_EQ(t->text(), "") << name << " carries a letter";
        const engine::Image* face = b->gameObject().GetComponent<engine::Image>();
        ASSERT_TRUE(face && face->sprite()) << name;
        const engine::Vector2 size = engine::RectTransform::Of(b->gameObject())->sizeDelta();
        EXPECT_GE(face->sprite()->border.x * 2, std::min(size.x, size.y) - 1)
            << name << " not round";
        bool drawn = false;
        for (engine::Image* image : b->gameObject().GetComponentsInChildren<engine::Image>(true))
            drawn |= image != face && image->sprite() && image->sprite()->hasPixels() &&
                     image->color().r > 0.9f && image->color().g > 0.9f && image->color().b > 0.9f;
        EXPECT_TRUE(drawn) << name << " shows no drawn cross";
    }
    EXPECT_GE(closers, 15u);
}

// Each race result hands its cross-promotion picture to the ad service when it is created (its
// creation step runs when it is first shown).
TEST(PanelCatalogue, RaceResultsHandTheirPromotionPictureToTheAdService) {
    game_test::GameWorld w;
    ASSERT_TRUE(w.Start());
    game::QvAdManager& ads = *game::QvAdManager::Instance();
    game::UIManager& panels = game::UIManager::Instance();
    auto* level = panels.GetPanel<game::ResultPanel>(PanelType::ResultPanel);
    ASSERT_TRUE(level && level->hutuiImg);
    level->gameObject().SetActive(true);
    EXPECT_EQ(ads.hutuiImg.get(), level->hutuiImg.get());
    auto* ai = panels.GetPanel<game::MultiResultPanel>(PanelType::MultiResultPanel);
    ASSERT_TRUE(ai && ai->hutuiImg);
    ai->gameObject().SetActive(true);
    EXPECT_EQ(ads.hutuiImg.get(), ai->hutuiImg.get());
    auto* endless = panels.GetPanel<game::ClgResultPanel>(PanelType::ClgResultPanel);
    ASSERT_TRUE(endless && endless->hutuiImg);
    endless->gameObject().SetActive(true);
    EXPECT_EQ(ads.hutuiImg.get(), endless->hutuiImg.get());
    EXPECT_FALSE(endless->hutuiImg->gameObject().activeSelf());  // the results show none
}

// The currency dialog: entering shows it with the banner, its close button hides it and
// removes the banner.
TEST(PanelCatalogue, CurrencyPanelShowsTheBannerUntilItsCloseButton) {
    game_test::GameWorld w;
    ASSERT_TRUE(w.Start());
    auto* panel =
        game::UIManager::Instance().GetPanel<game::CurrencyPanel>(PanelType::CurrencyPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    engine::LogCapture log;
    panel->OnEnter();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("打开横幅"));
    EXPECT_FALSE(log.Contains("关闭横幅"));
    w.Frame();
    ASSERT_TRUE(w.events().Click("Canvas/Panel/CurrencyPanel(Clone)/Body/CloseBtn"));
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("关闭横幅"));
    // Opened again it binds nothing twice: one press closes it once.
    panel->OnEnter();
    w.Frame();
    log.Clear();
    ASSERT_TRUE(w.events().Click("Canvas/Panel/CurrencyPanel(Clone)/Body/CloseBtn"));
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Count(log, "关闭横幅"), 1u);
}

}  // namespace
