#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/RenderFieldWatch.h"

namespace engine {
class Scene;
}

namespace app {

// Whether a windowed frame is drawn and presented at all: only when something that can change
// a pixel changed since the frame drawn last (engine::VisibleChanges, fed once a frame with the
// render components' own fields by engine::RenderFieldWatch). An unchanged screen costs the
// game's frame and the pace, nothing of drawing or presenting.
class RedrawGate {
  public:
    // Once a frame, after the game's frame and before drawing: true when this frame must be
    // drawn (the first one, a change since the last drawn one, or `forced`: a picture of it is
    // asked for). A frame it answers true for counts as drawn.
    bool Due(engine::Scene& scene, bool forced = false);

    long frames() const { return frames_; }
    long drawn() const { return drawn_; }

  private:
    engine::RenderFieldWatch watch_;
    std::optional<uint64_t> drawnAt_;
    long frames_ = 0;
    long drawn_ = 0;
};

}  // namespace app
