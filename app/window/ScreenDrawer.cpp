#include "app/window/ScreenDrawer.h"

#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace app {

ScreenDrawer::ScreenDrawer(engine::GlRenderer& renderer, engine::TextRenderer& text)
    : renderer_(renderer), text_(text), drawer_(text) {}

void ScreenDrawer::FillBatch(engine::Scene& scene, int width, int height, float canvasScale) {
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
}

bool ScreenDrawer::Draw(engine::Scene& scene, int width, int height, float canvasScale,
                        bool picture) {
    const engine::Viewport viewport{0, 0, width, height};
    FillBatch(scene, width, height, canvasScale);
    const std::optional<size_t> cover = batch_.LastOpaqueCover();
    const std::optional<uint64_t> view =
        cover ? std::nullopt : std::optional(renderer_.PrepareScene(scene, viewport));
    const engine::FrameDamage::Result damage =
        damage_.Next(width, height, viewport, view, batch_, cover.value_or(0));
    // Nothing changed: nothing to present, but a picture asked for reads the kept one.
    if (damage.kind == engine::FrameDamage::Kind::None &&
        (!picture || renderer_.ReuseKeptFrame(width, height))) {
        ++counts_.unchanged;
        return picture;
    }
    const bool part = damage.kind == engine::FrameDamage::Kind::Part && renderer_.keepsPictures() &&
                      renderer_.HasKeptPicture(width, height);
    ++(part ? counts_.part : counts_.whole);
    renderer_.BeginKeptFrame(width, height, viewport,
                             part ? damage.rect : engine::PixelRect{0, 0, width, height});
    if (!cover) renderer_.DrawPreparedScene();
    renderer_.DrawCanvas(batch_, cover.value_or(0));
    return true;
}

}  // namespace app
