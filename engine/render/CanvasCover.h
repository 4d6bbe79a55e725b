#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/render/CanvasBatch.h"

namespace engine {

// What of a canvas batch is known to hide all that is drawn under it (the 3D view above all): a
// pop-up's card over the garage window leaves nothing of the window's changes to be seen.
// Remembers, across frames, which parts of which pictures it found opaque.
class CanvasCover {
  public:
    // Whether `rect` (canvas units) lies wholly within one opaque rectangle of `piece` of
    // `batch`, whose bounds (CanvasBatch::BoundsOf, its clip applied) are `bounds`: two of the
    // piece's triangles that fill an axis-aligned rectangle (within the piece's clip), with
    // vertex colours of alpha 1, untextured or over texels that are all opaque (and those around
    // them, which filtering at its edges reads too).
    bool Hides(const CanvasBatch& batch, const CanvasBatch::Piece& piece, const CanvasRect& bounds,
               const CanvasRect& rect);

  private:
    bool Opaque(const CanvasTexture& texture, Vector2 uvLow, Vector2 uvHigh);

    // The texels asked about, by picture and version: whether they are all opaque.
    using Texels = std::tuple<uint64_t, uint64_t, int, int, int, int>;
    std::map<Texels, bool> known_;
};

}  // namespace engine
