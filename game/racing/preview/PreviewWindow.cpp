/*
 * Keeps the showroom camera's viewport on the main screen's window and switches the camera with
 * that window's visibility. Each LateUpdate asks WindowOnScreen for the rectangle, then sets the
 * car's body kinematic or free from the same answer and from PreviewAI::standing. Control of the
 * body is thus shared with PreviewAI, which makes it kinematic itself on landing.
 */
#include "game/racing/preview/PreviewWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/main/MainPanelTemplate.h"
#include "game/racing/preview/PreviewAI.h"

namespace game {
namespace {

MainPanel* ShownMainScreen() {
    UIManager& panels = UIManager::Instance();
    if (!panels.IsGetPanel(PanelType::MainPanel)) return nullptr;
    auto* main = panels.GetPanel<MainPanel>(PanelType::MainPanel);
    if (!main || !main->gameObject().activeInHierarchy()) return nullptr;
    // See-through by its own group (hidden under a race) or by one above it (the road
    // builder's test mode hides every panel).
    if (!(engine::CanvasGroup::EffectiveAlpha(main->gameObject()) > 0)) return nullptr;
    return main;
}

}  // namespace

bool PreviewWindow::WindowOnScreen(engine::Rect& out) {
    MainPanel* main = ShownMainScreen();
    engine::Transform* window = main ? main->transform().Find(kShowroomPath) : nullptr;
    if (!window || !window->gameObject().activeInHierarchy()) return false;
    engine::RectTransform* rect = engine::RectTransform::Of(window->gameObject());
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return false;
    const engine::Vector2 size = canvas->size();
    if (size.x <= 0 || size.y <= 0) return false;
    const engine::Rect r = rect->WorldRect();
    // On a canvas 1000 wide, a window starting at x 250 and 500 wide gives x 0.25 and width 0.5;
    // the size check above keeps the divisors positive.
    out = {r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y};
    return out.width > 0 && out.height > 0;
}

void PreviewWindow::LateUpdate() {
    if (!camera_) camera_ = gameObject().GetComponent<engine::Camera>();
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    engine::Rect window;
    const bool shown = WindowOnScreen(window);
    if (shown) camera->rect = window;
    if (camera->enabled() != shown) camera->setEnabled(shown);
    if (engine::Rigidbody* body = carBody.get()) {
        const auto* car = body->gameObject().GetComponent<PreviewAI>();
        // GameReady clears standing, so the next pass with the window shown frees the body until
        // its first contact.
        const bool still = !shown || (car && car->standing());
        if (body->isKinematic() != still) body->setIsKinematic(still);
    }
}

}  // namespace game
