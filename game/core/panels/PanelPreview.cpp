/*
 * Assembles a small scene from the registered templates. Templates come first, then the services
 * on their own object, then the canvas, and last the children of the panel root, whose order of
 * creation decides which covers which. NameCreater has to be in the scene because the name form
 * checks and draws names through its lists.
 */
#include "game/core/panels/PanelPreview.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/panels/PanelTemplates.h"
#include "game/core/panels/SettingPanel.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/DrawnArt.h"
#include "game/core/ui/UIManager.h"

namespace game {

void BuildPanelPreview(engine::Scene& scene) {
    RegisterPanelTemplates();
    UIManager::Instance().Reset();
    engine::GameObject& scripts = scene.CreateObject("Scripts");
    scripts.AddComponent<SoundControl>();
    scripts.AddComponent<NameCreater>();

    BuildCanvas(scene);
    // BuildCanvas creates this object; the result is used without a check, so the path must match
    // the names given there.
    engine::Transform& panels = scene.Find("Canvas/Panel")->transform();
    // The backdrop of the preview: a sky-blue ground like the main screen's.
    auto& ground = engine::ui::AddImage(panels.gameObject(), "Ground", {720, 1280}, {0, 0},
                                        engine::Color::FromHex(0x8ECAE6));
    ground.rectTransform()->SetStretch();

    engine::Instantiate(scene, "UI/NamePanel", &panels);
    // In front of the name form's dimmed backdrop, behind the consent screen.
    engine::Image& face = engine::ui::AddImage(panels.gameObject(), "SettingBtn", {200, 96},
                                               {236, 568}, engine::Color::FromHex(0x3A86FF));
    face.setSprite(RoundedSprite(24));
    face.setType(engine::Image::Type::Sliced);
    engine::Button& settings = face.gameObject().AddComponent<engine::Button>();
    engine::Text& caption =
        engine::ui::AddText(settings.gameObject(), "Text", "设置", 32, {200, 96});
    caption.setAlignment(engine::TextAnchor::MiddleCenter);
    caption.setColor(engine::Color::FromHex(0xFFFFFF));
    caption.setRaycastTarget(false);
    settings.onClick().AddListener([] {
        // The panel is fetched at the press; when there is none, the press does nothing.
        if (auto* panel = UIManager::Instance().GetPanel(PanelType::SettingPanel)) panel->OnEnter();
    });

    engine::Instantiate(scene, "UI/FirstStart", &panels);
}

}  // namespace game
