#pragma once

#include "engine/render/CanvasBatch.h"
#include "engine/scene/Component.h"

namespace engine {

class TextRenderer;

// A component that draws straight onto the canvas every frame, over the UI (overlays, tools).
// Coordinates are canvas units, origin top left, y down.
class CanvasPainter : public Component {
  public:
    virtual void Paint(CanvasBatch& batch, TextRenderer& text) = 0;
};

}  // namespace engine
