#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasCover.h"
#include "engine/render/Viewport.h"

namespace engine {

// A rectangle of framebuffer pixels, (0, 0) at the top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// One mesh a camera draws: a digest of how it is drawn, and the pixels it can touch.
struct ViewItem {
    uint64_t digest = 0;
    PixelRect bounds;
    bool operator==(const ViewItem&) const = default;
};

// What one camera of the 3D view draws: its part of the framebuffer, a digest of all it draws
// there, and apart from that a digest of how it draws (the camera, the light, the fog, the
// effects: all but the meshes) and its meshes in the order it draws them. When only meshes
// changed, a pixel that no changed mesh can touch comes out the same.
struct ViewPart {
    PixelRect part;
    uint64_t digest = 0;
    uint64_t setting = 0;
    std::vector<ViewItem> items;
    bool operator==(const ViewPart&) const = default;
};

// The part of the window a frame must draw anew, given what the frame drawn before it showed:
// none of it, some rectangles, or all. A frame is what it draws: the 3D view (a digest of it, or
// nothing when an opaque canvas piece hides it), then the canvas batch's pieces in order from
// the first one shown. A pixel covered by no piece that joined, left or changed shows the same
// pieces in the same order over the same 3D view, so it comes out the same; so when the pieces
// both frames share keep their order, and the window, the viewport, the canvas size and the 3D
// view are unchanged, the frame redraws the bounds of the pieces that differ. A camera draws
// only in its part: when the 3D view's cameras are the same ones in the same parts, a camera
// whose picture changed adds its part to what is redrawn. Anything else, and parts too big to be
// worth it, redraws all. Within a camera's part, when only its meshes changed and those it draws
// in both frames keep their order, only the bounds of the meshes that differ are redrawn. A
// change of the 3D view that lies wholly under an opaque canvas piece (CanvasCover: a pop-up's
// card over the garage window) is not seen, and is not redrawn.
//
// The changed areas stay apart where that is cheaper: each rectangle redrawn costs a pass over
// everything that touches it besides its pixels, so two are joined into their bounds when those
// hold few more pixels than the two (kPassPixels), and rectangles that overlap are always joined.
// The rectangles given never overlap, so each can be drawn on its own in any order.
class FrameDamage {
  public:
    enum class Kind { None, Part, All };
    struct Result {
        Kind kind = Kind::All;
        // Part: what to draw, rectangles apart from one another; All: the whole framebuffer.
        std::vector<PixelRect> rects;
        long pixels() const;
    };

    // `scene`: the 3D view's digest, none when it is hidden; `views`: its cameras, in the order
    // they draw (none known: a change of `scene` redraws all). `firstShown`: the first piece of
    // `batch` that is drawn (the ones before an opaque cover are not). Remembers the frame.
    Result Next(int width, int height, const Viewport& viewport, std::optional<uint64_t> scene,
                const CanvasBatch& batch, size_t firstShown,
                const std::vector<ViewPart>& views = {});
    // The next frame draws all (the picture it would draw on is gone).
    void Forget() { last_.reset(); }

    // A part larger than this share of the framebuffer is drawn as all.
    static constexpr double kMostOfTheScreen = 0.6;
    // What one more rectangle drawn costs, in pixels drawn: rectangles are joined when their
    // bounds add fewer pixels than this.
    static constexpr long kPassPixels = 4096;

    // `rects` joined as said above: none overlap, and no two are worth joining.
    static std::vector<PixelRect> Joined(std::vector<PixelRect> rects);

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
        std::vector<ViewPart> views;
        std::vector<Seen> pieces;
    };
    // What a camera that drew `was` before redraws now it draws `is`.
    static void ViewDamage(const ViewPart& was, const ViewPart& is,
                           std::vector<PixelRect>& damaged);

    std::optional<Frame> last_;
    CanvasCover cover_;
};

}  // namespace engine
