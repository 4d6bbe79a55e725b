#pragma once

#include <memory>

#include "engine/render/CanvasBatch.h"
#include "engine/render/Font.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class Scene;
class Canvas;
struct DrawItem;

// Widths and line heights of texts from the real font, so that the UI lays texts out the way
// they are drawn (the default guesses when the font cannot be opened).
class FontTextMeasurer : public TextMeasurer {
  public:
    explicit FontTextMeasurer(TextRenderer& text) : text_(text) {}
    float Width(std::string_view utf8, float fontSize) const override;
    float LineHeight(float fontSize) const override;

  private:
    TextRenderer& text_;
};

// Turns the canvases of a scene into the canvas draw list: images (flat, sliced, filled, with
// their sprite's pixels), texts (every run in its size and colour), clipped by their masks.
// The batch's units are canvas units with the origin at the top left, y down.
class CanvasDrawer {
  public:
    explicit CanvasDrawer(TextRenderer& text) : text_(text), measurer_(text) {}

    // Clears the batch and fills it from every active canvas, back to front.
    void Draw(Scene& scene, CanvasBatch& batch);
    // One item of a canvas `canvasHeight` units tall; nothing for an item at alpha 0.
    void DrawItemInto(const DrawItem& item, float canvasHeight, CanvasBatch& batch);

    const FontTextMeasurer& measurer() const { return measurer_; }

  private:
    TextRenderer& text_;
    FontTextMeasurer measurer_;
};

}  // namespace engine
