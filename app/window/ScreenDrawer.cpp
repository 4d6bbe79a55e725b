#include "app/window/ScreenDrawer.h"

#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace app {

ScreenDrawer::ScreenDrawer(engine::GlRenderer& renderer, engine::TextRenderer& text)
    : renderer_(renderer), text_(text), drawer_(text) {}

void ScreenDrawer::Draw(engine::Scene& scene, int width, int height, float canvasScale) {
    renderer_.BeginFrame(width, height, engine::Viewport{0, 0, width, height});
    renderer_.DrawScene(scene);
    drawer_.Draw(scene, batch_);
    if (batch_.width <= 0 || batch_.height <= 0 || engine::Canvas::AllIn(scene).empty()) {
        batch_.width = static_cast<float>(width) / canvasScale;
        batch_.height = static_cast<float>(height) / canvasScale;
    }
    scene.ForEachComponent([&](engine::Component& c) {
        auto* p = dynamic_cast<engine::CanvasPainter*>(&c);
        if (p && p->isActiveAndEnabled()) p->Paint(batch_, text_);
    });
    batch_.RefreshTexture(text_.atlasTexture());
    renderer_.DrawCanvas(batch_);
}

}  // namespace app
