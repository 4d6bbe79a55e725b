#pragma once

#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/FrameDamage.h"

namespace engine {
class GlRenderer;
class Scene;
class TextRenderer;
}  // namespace engine

namespace app {

// Draws a frame of the scene: the 3D scene, then every active canvas and every active painter
// over it, with the real font. A scene without canvases gets a canvas space of the window's size
// in canvas units, so that painters still find their place.
//
// Frames go into the renderer's kept picture, and each draws only what changed since the one
// before (engine::FrameDamage): the bounds of the canvas pieces that changed, or everything when
// the 3D view, the window or the order of the pieces changed. Under an opaque canvas piece that
// covers the whole window (a full-screen panel) nothing before it is drawn, the 3D view
// included, and nothing there counts as a change.
class ScreenDrawer {
  public:
    ScreenDrawer(engine::GlRenderer& renderer, engine::TextRenderer& text);

    // `width` x `height` drawable pixels; `canvasScale` screen pixels per canvas unit. True when
    // the frame is ready to be ended (GlRenderer::EndFrame) and presented: it drew something, or
    // `picture` asked for it anyway (a screenshot, a capture), so that the pixels can be read.
    // False when nothing on the screen changed: the window still shows the frame.
    bool Draw(engine::Scene& scene, int width, int height, float canvasScale, bool picture = false);

    struct Counts {
        long whole = 0;      // frames drawn whole
        long part = 0;       // frames that drew a part
        long unchanged = 0;  // frames that drew nothing
    };
    const Counts& counts() const { return counts_; }

  private:
    void FillBatch(engine::Scene& scene, int width, int height, float canvasScale);

    engine::GlRenderer& renderer_;
    engine::TextRenderer& text_;
    engine::CanvasDrawer drawer_;
    engine::CanvasBatch batch_;
    engine::FrameDamage damage_;
    Counts counts_;
};

}  // namespace app
