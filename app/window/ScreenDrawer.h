#pragma once

#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"

namespace engine {
class GlRenderer;
class Scene;
class TextRenderer;
}  // namespace engine

namespace app {

// Draws a frame of the scene into the window's back buffer: the 3D scene, then every active
// canvas and every active painter over it, with the real font. A scene without canvases gets
// a canvas space of the window's size in canvas units, so that painters still find their place.
class ScreenDrawer {
  public:
    ScreenDrawer(engine::GlRenderer& renderer, engine::TextRenderer& text);

    // `width` x `height` drawable pixels; `canvasScale` screen pixels per canvas unit.
    void Draw(engine::Scene& scene, int width, int height, float canvasScale);

  private:
    engine::GlRenderer& renderer_;
    engine::TextRenderer& text_;
    engine::CanvasDrawer drawer_;
    engine::CanvasBatch batch_;
};

}  // namespace app
