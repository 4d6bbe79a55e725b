/*
 * Walks through the panel preview as a player would, from the consent screen to the name form and
 * the settings pop-up. Each step presses widgets by their scene path and then checks the visible
 * texts, the stored flag or whether the panel is active. The steps depend on each other: consent
 * must be given before anything behind it can be pressed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/KeyValueStore.h"
#include "game/core/panels/PanelPreview.h"
#include "game/core/panels/PanelTemplates.h"
#include "tests/game/panels/PanelFixture.h"

namespace game {
namespace {

// Matches a complete text, not a part of one.
bool Has(const std::vector<std::string>& texts, std::string_view want) {
    return std::find(texts.begin(), texts.end(), want) != texts.end();
}

class PreviewTest : public testing::SceneTest {};

// The flow the screenshots follow: consent, then the name form, then the settings pop-up.
TEST_F(PreviewTest, ConsentThenNameFormThenSettings) {
    BuildPanelPreview(scene);
    Frame();
    engine::GameObject* consent = scene.Find("Canvas/Panel/FirstStart(Clone)");
    ASSERT_NE(consent, nullptr);
    auto texts = TextsBelow(*consent);
    EXPECT_TRUE(Has(texts, "我已阅读并同意"));
    EXPECT_TRUE(Has(texts, "进入游戏"));
    EXPECT_TRUE(Has(texts, "用户协议"));
    EXPECT_TRUE(Has(texts, "隐私政策"));
    // Presses go through hit-testing, so a button that exists but is covered gives false.
    EXPECT_FALSE(Press("Canvas/Panel/SettingBtn"));  // the consent screen is in front

    ASSERT_TRUE(Press("Canvas/Panel/FirstStart(Clone)/Body/Agree/HasRead"));
    ASSERT_TRUE(Press("Canvas/Panel/FirstStart(Clone)/Body/Enter"));
    // The closed screen is deactivated, not destroyed, so the pointer can still be read.
    EXPECT_FALSE(consent->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstStart"), 1);

    texts = TextsBelow(*scene.Find("Canvas/Panel/NamePanel(Clone)"));
    EXPECT_TRUE(Has(texts, "修改名字"));
    EXPECT_TRUE(Has(texts, "高手请改名"));
    EXPECT_TRUE(Has(texts, "随机名字"));
    EXPECT_TRUE(Has(texts, "确定"));

    ASSERT_TRUE(Press("Canvas/Panel/SettingBtn"));
    // Gives the opening animation time to finish before the close button is pressed.
    Run(0.3);
    engine::GameObject* settings = scene.Find("Canvas/Panel/SettingPanel(Clone)");
    ASSERT_NE(settings, nullptr);
    texts = TextsBelow(*settings);
    for (const char* want : {"设置", "音效", "音乐", "用户协议", "隐私政策"})
        EXPECT_TRUE(Has(texts, want)) << want;
    EXPECT_TRUE(Press("Canvas/Panel/SettingPanel(Clone)/Root/CloseBtn"));
    Run(0.3);
    EXPECT_FALSE(settings->activeSelf());
}

}  // namespace
}  // namespace game
