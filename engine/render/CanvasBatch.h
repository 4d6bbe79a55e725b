#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture in CPU memory that the canvas draws. `key` names it for the GPU cache (0: none, a
// plain white texture) and must not be reused for another picture; `version` goes up whenever
// its pixels change. `rgba` must stay valid until the batch is drawn (a picture that may change
// while the batch is filled, like the glyph atlas, is brought up to date with RefreshTexture).
// With `pixelUv` the vertices' uv are texels, turned into 0..1 by the size at drawing time.
struct CanvasTexture {
    uint64_t key = 0;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;
    bool pixelUv = false;
    // How the renderer samples it; fixed for a key when its GPU copy is made.
    Sampling sampling{};
};

struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;  // top-left corner, canvas pixels, y down
};

struct CanvasVertex {
    Vector2 position;  // canvas pixels, y down
    Vector2 uv;        // 0..1, v down
    Color color;
};

// What the UI draws in one frame, in order, back to front: triangles in canvas coordinates
// (the canvas is `width` x `height`, scaled into the window with its aspect kept), grouped into
// draws that share a texture and a clip rectangle.
class CanvasBatch {
  public:
    struct Draw {
        CanvasTexture texture;
        std::optional<CanvasRect> clip;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    // What one call of AddQuad or AddTriangles added (an image, a text, a glyph): the pieces
    // of two batches are what a window compares to find the part of the screen that changed.
    struct Piece {
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;
        uint32_t draw = 0;  // the draw it belongs to
    };

    float width = 720, height = 1280;

    void Clear();
    // A rectangle filled with a colour, or a part (`uv`) of a texture tinted by the colour.
    void AddQuad(const CanvasRect& rect, const Color& color, const CanvasTexture& texture = {},
                 const CanvasRect& uv = {0, 0, 1, 1});
    // Any triangles (three vertices each).
    void AddTriangles(const std::vector<CanvasVertex>& vertices, const CanvasTexture& texture = {});
    // Later draws are clipped to `rect` until ClearClip (masks of scroll views).
    void SetClip(const CanvasRect& rect) { clip_ = rect; }
    void ClearClip() { clip_.reset(); }
    // Points every draw of the texture's key at its latest pixels and size.
    void RefreshTexture(const CanvasTexture& texture);

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Draw>& draws() const { return draws_; }
    const std::vector<Piece>& pieces() const { return pieces_; }

    // The last piece that paints the whole canvas opaque (one untextured rectangle of alpha 1
    // over all of it, unclipped): nothing drawn before it shows, the 3D view included.
    std::optional<size_t> LastOpaqueCover() const;
    // Whether the six indices from `firstIndex` are two triangles that together fill the
    // axis-aligned rectangle of their corners exactly (`low`, `high`): every vertex on a corner,
    // each triangle on three of them, the corners the two leave out opposite each other.
    bool FillsRectangle(uint32_t firstIndex, Vector2& low, Vector2& high) const;
    // A digest of everything that decides a piece's pixels (its vertices, its texture as it is
    // when drawn, its clip), and the canvas rectangle it can touch (its clip applied).
    uint64_t DigestOf(const Piece& piece) const;
    CanvasRect BoundsOf(const Piece& piece) const;

  private:
    Draw& DrawFor(const CanvasTexture& texture);
    std::vector<CanvasVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Draw> draws_;
    std::vector<Piece> pieces_;
    std::optional<CanvasRect> clip_;
};

}  // namespace engine
