/*
 * Decides whether one canvas piece covers a rectangle so fully that nothing beneath it shows.
 * Hides tests geometry and vertex alpha first, then passes the span of the uvs to Opaque. Opaque
 * scans the alpha bytes of that part and keeps the answer in known_, so asking again about the
 * same texels of the same version needs no scan.
 */
#include "engine/render/CanvasCover.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Pictures whose pixels change (the glyph atlas) leave stale entries; a few hundred is plenty.
constexpr size_t kMostKnown = 256;

bool Within(const CanvasRect& inner, Vector2 low, Vector2 high) {
    return inner.x >= low.x && inner.y >= low.y && inner.x + inner.width <= high.x &&
           inner.y + inner.height <= high.y;
}

}  // namespace

bool CanvasCover::Hides(const CanvasBatch& batch, const CanvasBatch::Piece& piece,
                        const CanvasRect& bounds, const CanvasRect& rect) {
    // FillsRectangle knows nothing of the clip, so the clipped bounds must contain the rectangle
    // too.
    if (!Within(rect, {bounds.x, bounds.y}, {bounds.x + bounds.width, bounds.y + bounds.height}))
        return false;
    const auto& vertices = batch.vertices();
    const auto& indices = batch.indices();
    const CanvasBatch::Draw& draw = batch.draws()[piece.draw];
    // Each group of six indices is judged alone: a rectangle covered only by two neighbouring
    // cells together is not reported as hidden.
    for (uint32_t k = 0; k + 6 <= piece.indexCount; k += 6) {
        Vector2 low, high;
        if (!batch.FillsRectangle(piece.firstIndex + k, low, high) || !Within(rect, low, high))
            continue;
        bool opaque = true;
        Vector2 uvLow(0), uvHigh(0);
        for (uint32_t j = 0; j < 6 && opaque; ++j) {
            const CanvasVertex& v = vertices[indices[piece.firstIndex + k + j]];
            opaque = v.color.a >= 1;
            uvLow = j == 0 ? v.uv : glm::min(uvLow, v.uv);
            uvHigh = j == 0 ? v.uv : glm::max(uvHigh, v.uv);
        }
        if (opaque && Opaque(draw.texture, uvLow, uvHigh)) return true;
    }
    return false;
}

bool CanvasCover::Opaque(const CanvasTexture& texture, Vector2 uvLow, Vector2 uvHigh) {
    if (texture.key == 0) return true;  // plain white
    if (!texture.rgba || texture.width <= 0 || texture.height <= 0) return false;
    const Vector2 size(static_cast<float>(texture.width), static_cast<float>(texture.height));
    const Vector2 low = texture.pixelUv ? uvLow : uvLow * size;
    const Vector2 high = texture.pixelUv ? uvHigh : uvHigh * size;
    // The window grows by one texel on each side, with x1 and y1 exclusive. For a picture 64 wide
    // and u from 0.25 to 0.5, texels 16 to 32 become x0 = 15 and x1 = 33.
    const int x0 = std::clamp(static_cast<int>(std::floor(low.x)) - 1, 0, texture.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(low.y)) - 1, 0, texture.height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(high.x)) + 1, 0, texture.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(high.y)) + 1, 0, texture.height);
    const Texels key{texture.key, texture.version, x0, y0, x1, y1};
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    // An empty window counts as not opaque, as no texel vouches for it.
    bool all = x1 > x0 && y1 > y0;
    for (int y = y0; y < y1 && all; ++y) {
        const uint8_t* row = texture.rgba + (static_cast<size_t>(y) * texture.width) * 4;
        for (int x = x0; x < x1 && all; ++x)
            all = row[x * 4 + 3] == 255;
    }
    // Dropping every answer costs only new scans.
    if (known_.size() >= kMostKnown) known_.clear();
    known_.emplace(key, all);
    return all;
}

}  // namespace engine
