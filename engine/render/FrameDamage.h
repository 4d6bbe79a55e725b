#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/CanvasBatch.h"
#include "engine/render/Viewport.h"

namespace engine {

// A rectangle of framebuffer pixels, (0, 0) at the top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The part of the window a frame must draw anew, given what the frame drawn before it showed:
// none of it, a rectangle, or all. A frame is what it draws: the 3D view (a digest of it, or
// nothing when an opaque canvas piece hides it), then the canvas batch's pieces in order from
// the first one shown. A pixel covered by no piece that joined, left or changed shows the same
// pieces in the same order over the same 3D view, so it comes out the same; so when the pieces
// both frames share keep their order, and the window, the viewport, the canvas size and the 3D
// view are unchanged, the frame redraws the bounds of the pieces that differ. Anything else,
// and a part too big to be worth it, redraws all.
class FrameDamage {
  public:
    enum class Kind { None, Part, All };
    struct Result {
        Kind kind = Kind::All;
        PixelRect rect;  // Part: what to draw; All: the whole framebuffer
    };

    // `scene`: the 3D view's digest, none when it is hidden. `firstShown`: the first piece of
    // `batch` that is drawn (the ones before an opaque cover are not). Remembers the frame.
    Result Next(int width, int height, const Viewport& viewport, std::optional<uint64_t> scene,
                const CanvasBatch& batch, size_t firstShown);
    // The next frame draws all (the picture it would draw on is gone).
    void Forget() { last_.reset(); }

    // A part larger than this share of the framebuffer is drawn as all.
    static constexpr double kMostOfTheScreen = 0.6;

  private:
    struct Seen {
        uint64_t digest;
        CanvasRect bounds;
    };
    struct Frame {
        int width = 0, height = 0;
        Viewport viewport;
        float canvasWidth = 0, canvasHeight = 0;
        std::optional<uint64_t> scene;
        std::vector<Seen> pieces;
    };
    // The pieces of `from` that `other` holds as well (as many times as it does), in `from`'s
    // order; the bounds of the others go to `changed`.
    static std::vector<uint64_t> Shared(const std::vector<Seen>& from,
                                        const std::vector<Seen>& other,
                                        std::vector<CanvasRect>& changed);

    std::optional<Frame> last_;
};

}  // namespace engine
