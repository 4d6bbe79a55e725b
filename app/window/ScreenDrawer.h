#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/FrameDamage.h"

namespace engine {
class GlRenderer;
class Scene;
class TextRenderer;
class Window;
}  // namespace engine

namespace app {

// Draws frames of the scene into a window: the 3D scene, then every active canvas and every
// active painter over it, with the real font. A scene without canvases gets a canvas space of
// the window's size in canvas units, so that painters still find their place.
//
// A frame draws only what changed since the frame shown before it (engine::FrameDamage): the
// rectangles of the canvas pieces and camera parts that changed, or everything when the window or
// the order of the pieces changed. Parts are drawn over the back buffer and shown each on its own
// where the window can show parts (which keeps the back buffer as drawn); elsewhere, and for a
// frame drawn whole, the frame is swapped in. Under an opaque canvas piece that covers the whole
// window (a full-screen panel) nothing before it is drawn, the 3D view included, and nothing there
// counts as a change. The canvas batch is filled only when a canvas mark says it may have changed
// (engine::VisibleChanges), or while something paints itself or follows the 3D world.
class ScreenDrawer {
  public:
    ScreenDrawer(engine::GlRenderer& renderer, engine::TextRenderer& text);

    // Draws the frame into the back buffer: `width` x `height` drawable pixels, `canvasScale`
    // screen pixels per canvas unit. True when it is to be presented (Present): it drew
    // something, or `picture` asked for it anyway (a screenshot, a capture), so that its pixels
    // can be read. False when nothing on the screen changed and the window shows the frame
    // already. With `exposed` the window lost what it showed: the frame is drawn and shown whole.
    bool Draw(engine::Scene& scene, int width, int height, float canvasScale, bool picture = false,
              bool exposed = false);
    // Ends the frame drawn (GlRenderer::EndFrame) and shows it in `window`.
    void Present(engine::Window& window);

    struct Counts {
        long whole = 0;      // frames drawn whole
        long part = 0;       // frames that drew a part
        long unchanged = 0;  // frames that drew nothing
        long rects = 0;      // rectangles drawn by the frames drawn in part
        long pixels = 0;     // pixels drawn, all frames together
    };
    const Counts& counts() const { return counts_; }
    // Whether the frame drawn last hid the whole 3D view under an opaque canvas piece.
    bool worldHidden() const { return worldHidden_; }

  private:
    // The canvas batch for the frame: filled anew, or kept when nothing could have changed it
    // since it was filled (no canvas mark, the same screen) and `anew` is not asked.
    void FillBatch(engine::Scene& scene, int width, int height, float canvasScale, bool anew);

    engine::GlRenderer& renderer_;
    engine::TextRenderer& text_;
    engine::CanvasDrawer drawer_;
    engine::CanvasBatch batch_;
    struct Filled {
        const engine::Scene* scene;
        uint64_t canvasMarks;
        int width, height;
        float canvasScale;
        bool operator==(const Filled&) const = default;
    };
    std::optional<Filled> filled_;  // what batch_ was filled for, while it holds it whole
    engine::FrameDamage damage_;
    Counts counts_;
    // What Present shows: nothing new, the part drawn, or all of it.
    enum class Show { Nothing, Part, All };
    Show show_ = Show::Nothing;
    std::vector<engine::PixelRect> parts_;
    // Whether the back buffer holds the frame last shown (a swap leaves it undefined).
    bool backHoldsShown_ = false;
    bool worldHidden_ = false;
};

}  // namespace app
