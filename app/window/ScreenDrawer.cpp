#include "app/window/ScreenDrawer.h"

#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VisibleChanges.h"
#include "engine/ui/Canvas.h"

namespace app {

ScreenDrawer::ScreenDrawer(engine::GlRenderer& renderer, engine::TextRenderer& text)
    : renderer_(renderer), text_(text), drawer_(text) {}

void ScreenDrawer::FillBatch(engine::Scene& scene, int width, int height, float canvasScale,
                             bool anew) {
    // What paints itself or follows the 3D world changes the canvas without a canvas mark.
    bool followsWorld = false;
    scene.ForEachOfType<engine::CanvasPainter>(
        [&](engine::CanvasPainter& p) { followsWorld = followsWorld || p.isActiveAndEnabled(); });
    scene.ForEachOfType<engine::TextMesh>([&](engine::TextMesh& label) {
        followsWorld = followsWorld || label.isActiveAndEnabled();
    });
    const Filled now{&scene, engine::VisibleChanges::canvasCount(), width, height, canvasScale};
    if (!anew && !followsWorld && filled_ == now) {
        // The canvas is as it was: the batch holds it still, but for the font's pictures,
        // which other texts laid out meanwhile may have moved.
        batch_.RefreshTexture(text_.atlasTexture());
        return;
    }
    drawer_.Draw(scene, batch_);
    if (batch_.width <= 0 || batch_.height <= 0 || engine::Canvas::AllIn(scene).empty()) {
        batch_.width = static_cast<float>(width) / canvasScale;
        batch_.height = static_cast<float>(height) / canvasScale;
    }
    scene.ForEachOfType<engine::CanvasPainter>([&](engine::CanvasPainter& p) {
        if (p.isActiveAndEnabled()) p.Paint(batch_, text_);
    });
    batch_.RefreshTexture(text_.atlasTexture());
    // A mark made while filling (a late layout) is not in the batch yet.
    const bool whole = !followsWorld && engine::VisibleChanges::canvasCount() == now.canvasMarks;
    filled_ = whole ? std::optional(now) : std::nullopt;
}

bool ScreenDrawer::Draw(engine::Scene& scene, int width, int height, float canvasScale,
                        bool picture, bool exposed) {
    using Kind = engine::FrameDamage::Kind;
    const engine::Viewport viewport{0, 0, width, height};
    FillBatch(scene, width, height, canvasScale, exposed);
    const std::optional<size_t> cover = batch_.LastOpaqueCover();
    worldHidden_ = cover.has_value();
    const std::optional<uint64_t> view =
        cover ? std::nullopt : std::optional(renderer_.PrepareScene(scene, viewport));
    if (exposed) damage_.Forget();
    const engine::FrameDamage::Result damage =
        damage_.Next(width, height, viewport, view, batch_, cover.value_or(0),
                     view ? renderer_.PreparedViews() : std::vector<engine::ViewPart>{});
    show_ = Show::Nothing;
    if (damage.kind == Kind::None && (!picture || backHoldsShown_)) {
        // Nothing changed: nothing to show, and a picture reads the back buffer as it is.
        ++counts_.unchanged;
        return picture;
    }
    // Parts are drawn over the back buffer when it holds the frame shown; else the whole frame
    // is drawn, and only the parts shown, since the window shows the rest already.
    const bool showPart = damage.kind == Kind::Part && !exposed;
    const bool drawPart = showPart && backHoldsShown_;
    if (drawPart) {
        ++counts_.part;
        counts_.rects += static_cast<long>(damage.rects.size());
        counts_.pixels += damage.pixels();
    } else {
        ++counts_.whole;
        counts_.pixels += static_cast<long>(width) * height;
    }
    renderer_.BeginFrame(width, height, viewport,
                         drawPart ? damage.rects : std::vector<engine::PixelRect>{});
    if (!cover) renderer_.DrawPreparedScene();
    renderer_.DrawCanvas(batch_, cover.value_or(0));
    show_ = showPart ? Show::Part : Show::All;
    parts_ = damage.rects;
    return true;
}

void ScreenDrawer::Present(engine::Window& window) {
    renderer_.EndFrame();
    if (show_ == Show::Nothing) return;
    // A window that shows parts shows all of them or, when it cannot show the first, none.
    if (show_ == Show::Part && !parts_.empty() &&
        window.PresentPart(parts_[0].x, parts_[0].y, parts_[0].width, parts_[0].height)) {
        for (size_t i = 1; i < parts_.size(); ++i)
            window.PresentPart(parts_[i].x, parts_[i].y, parts_[i].width, parts_[i].height);
        backHoldsShown_ = true;
        return;
    }
    // All of it (or parts the window cannot show): a swap, which keeps to the display's beat
    // and leaves the back buffer undefined.
    window.SwapBuffers();
    backHoldsShown_ = false;
}

}  // namespace app
