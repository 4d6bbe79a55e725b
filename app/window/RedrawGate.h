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
// render components' own fields by engine::RenderFieldWatch). While the frame drawn last had the
// whole 3D view hidden under an opaque canvas piece, only a change a canvas can show counts. An
// unchanged screen costs the game's frame and the pace, nothing of drawing or presenting.
class RedrawGate {
  public:
    // Once a frame, after the game's frame and before drawing: true when this frame must be
    // drawn (the first one, a change since the last drawn one, or `forced`: a picture of it is
    // asked for, the window lost its content). `worldHidden`: the frame drawn last showed nothing
    // of the 3D view. A frame it answers true for counts as drawn.
    bool Due(engine::Scene& scene, bool forced, bool worldHidden);

    long frames() const { return frames_; }
    long drawn() const { return drawn_; }

  private:
    engine::RenderFieldWatch watch_;
    // The counts when the last drawn frame was decided.
    std::optional<uint64_t> drawnAt_;
    uint64_t canvasAt_ = 0;
    long frames_ = 0;
    long drawn_ = 0;
};

}  // namespace app
