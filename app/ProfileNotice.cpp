/*
 * Shows one line of text in a band across the top of the screen, building the band on the first
 * call and only changing its text on later ones.
 */
#include "app/ProfileNotice.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace app {

namespace {
constexpr float kBandHeight = 44;
constexpr int kTextSize = 24;
// Above the game's canvas and its panels.
constexpr int kOnTop = 100;
}  // namespace

void ShowProfileNotice(engine::Scene& scene, std::string_view text) {
    // The path spells the names given to the objects below; if one changed alone, each call would
    // add another band.
    if (engine::GameObject* shown = scene.Find("ProfileNotice/Band/Text")) {
        shown->GetComponent<engine::Text>()->setText(text);
        return;
    }
    engine::Canvas& canvas = engine::Canvas::Create(scene, "ProfileNotice");
    // The run's notice outlasts the scene: a reload builds the game anew, not the band.
    canvas.gameObject().setDontDestroyOnLoad(true);
    canvas.setSortingOrder(kOnTop);
    engine::Image& band = engine::ui::AddImage(canvas.gameObject(), "Band", {0, kBandHeight},
                                               {0, 0}, {0.55f, 0.08f, 0.08f, 0.88f});
    // Neither the band nor its label takes the pointer, so what lies beneath still gets the
    // clicks.
    band.setRaycastTarget(false);
    engine::RectTransform* rect = band.rectTransform();
    // Anchored to both top corners, the band is as wide as its canvas, and the width of 0 below
    // adds nothing to that.
    rect->setAnchors({0, 1}, {1, 1});
    rect->setPivot({0.5f, 1});
    rect->setSizeDelta({0, kBandHeight});
    rect->setAnchoredPosition({0, 0});
    engine::Text& label =
        engine::ui::AddText(band.gameObject(), "Text", text, kTextSize, {0, kBandHeight});
    label.setRaycastTarget(false);
    label.setAlignment(engine::TextAnchor::MiddleCenter);
    label.setColor({1, 1, 1, 1});
    label.rectTransform()->SetStretch();
}

}  // namespace app
