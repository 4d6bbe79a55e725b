/*
 * Gathers a frame's triangles into one vertex array and one index array, then answers questions
 * about them. AddQuad and AddTriangles both ask DrawFor for the draw to extend, append their data,
 * lengthen that draw and record a piece. Data is only appended, so each draw's indices stay
 * contiguous and the painting order is the order of the calls. The current clip is shared state
 * that DrawFor copies into each draw it opens. LastOpaqueCover, DigestOf and BoundsOf read the
 * pieces back and reach their clip, and where needed their texture, through the piece's draw
 * index.
 */
#include "engine/render/CanvasBatch.h"

#include <algorithm>
#include <array>

#include "engine/render/Digest.h"

namespace engine {
namespace {

bool SameClip(const std::optional<CanvasRect>& a, const std::optional<CanvasRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

}  // namespace

void CanvasBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    draws_.clear();
    pieces_.clear();
    clip_.reset();
}

// Only the last draw can be extended: returning to an earlier texture opens another draw, which
// keeps the back-to-front order. Call it before appending indices, because a new draw starts at
// the current end of the index array. The reference holds only until the next draw is added.
CanvasBatch::Draw& CanvasBatch::DrawFor(const CanvasTexture& texture) {
    if (draws_.empty() || draws_.back().texture.key != texture.key ||
        !SameClip(draws_.back().clip, clip_)) {
        Draw d;
        d.texture = texture;
        d.clip = clip_;
        d.firstIndex = static_cast<uint32_t>(indices_.size());
        draws_.push_back(d);
    }
    return draws_.back();
}

void CanvasBatch::RefreshTexture(const CanvasTexture& texture) {
    for (Draw& d : draws_) {
        if (d.texture.key == texture.key) d.texture = texture;
    }
}

void CanvasBatch::AddQuad(const CanvasRect& r, const Color& color, const CanvasTexture& texture,
                          const CanvasRect& uv) {
    // Returning before DrawFor keeps an empty rectangle from opening a draw without indices.
    if (r.width <= 0 || r.height <= 0) return;
    Draw& d = DrawFor(texture);
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    vertices_.push_back({{x0, y0}, {u0, v0}, color});
    vertices_.push_back({{x1, y0}, {u1, v0}, color});
    vertices_.push_back({{x1, y1}, {u1, v1}, color});
    vertices_.push_back({{x0, y1}, {u0, v1}, color});
    const auto first = static_cast<uint32_t>(indices_.size());
    // Both triangles share the diagonal from corner 0 to corner 2; with base 8 the indices are 8,
    // 9, 10, 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + i);
    d.indexCount += 6;
    // The draw is stored by index, since draws_ may move its elements as it grows.
    pieces_.push_back({base, 4, first, 6, static_cast<uint32_t>(draws_.size() - 1)});
}

void CanvasBatch::AddTriangles(const std::vector<CanvasVertex>& vertices,
                               const CanvasTexture& texture) {
    // Vertices left over from an incomplete triangle are dropped: of 8, the first 6 are kept.
    size_t n = vertices.size() - vertices.size() % 3;
    if (n == 0) return;
    Draw& d = DrawFor(texture);
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.begin() + n);
    const auto first = static_cast<uint32_t>(indices_.size());
    for (uint32_t i = 0; i < n; ++i)
        indices_.push_back(base + i);
    d.indexCount += static_cast<uint32_t>(n);
    pieces_.push_back({base, static_cast<uint32_t>(n), first, static_cast<uint32_t>(n),
                       static_cast<uint32_t>(draws_.size() - 1)});
}

// The exact float comparisons work because low and high are taken from the same six positions.
// Both may have been overwritten even when the result is false.
bool CanvasBatch::FillsRectangle(uint32_t firstIndex, Vector2& low, Vector2& high) const {
    if (firstIndex + 6 > indices_.size()) return false;
    low = high = vertices_[indices_[firstIndex]].position;
    for (uint32_t i = 0; i < 6; ++i) {
        const Vector2 p = vertices_[indices_[firstIndex + i]].position;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    std::array<int, 2> left{};  // the corner each triangle leaves out
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const Vector2 p = vertices_[indices_[firstIndex + 3 * t + k]].position;
            const bool xLow = p.x == low.x, xHigh = p.x == high.x;
            const bool yLow = p.y == low.y, yHigh = p.y == high.y;
            if (!(xLow || xHigh) || !(yLow || yHigh)) return false;
            // Corners are numbered with bit 0 for high x and bit 1 for high y. A triangle on
            // corners 0, 1 and 3 gives seen = 1011 in binary and leaves out 2; its partner on 0, 3
            // and 2 leaves out 1, and 2 ^ 1 = 3 marks them as opposite. Without width or height,
            // at most two corners are seen, so the test below fails.
            seen |= 1 << ((xHigh ? 1 : 0) | (yHigh ? 2 : 0));
        }
        if (__builtin_popcount(seen) != 3) return false;
        left[t] = __builtin_ctz(~seen & 0xF);
    }
    return (left[0] ^ left[1]) == 3;
}

std::optional<size_t> CanvasBatch::LastOpaqueCover() const {
    // Walking from the end makes the first match the topmost cover.
    for (size_t i = pieces_.size(); i-- > 0;) {
        const Piece& piece = pieces_[i];
        const Draw& draw = draws_[piece.draw];
        if (draw.texture.key != 0 || draw.clip) continue;
        bool opaque = true;
        for (uint32_t v = 0; v < piece.vertexCount && opaque; ++v)
            opaque = vertices_[piece.firstVertex + v].color.a >= 1;
        Vector2 low, high;
        if (opaque && piece.indexCount == 6 && FillsRectangle(piece.firstIndex, low, high) &&
            low.x <= 0 && low.y <= 0 && high.x >= width && high.y >= height) {
            return i;
        }
    }
    return std::nullopt;
}

uint64_t CanvasBatch::DigestOf(const Piece& piece) const {
    Digest d;
    d.Bytes(vertices_.data() + piece.firstVertex, piece.vertexCount * sizeof(CanvasVertex));
    // Indices relative to the piece's first vertex: the same piece at another place of the
    // batch digests the same.
    for (uint32_t i = 0; i < piece.indexCount; ++i)
        d.Word(indices_[piece.firstIndex + i] - piece.firstVertex);
    const Draw& draw = draws_[piece.draw];
    const CanvasTexture& t = draw.texture;
    // The key and version stand for the pixels, so the picture itself is not read.
    d.Add(t.key);
    d.Add(t.version);
    d.Add(t.width);
    d.Add(t.height);
    d.Add(t.pixelUv);
    d.Add(draw.clip.has_value());
    if (draw.clip) d.Add(*draw.clip);
    return d.value();
}

CanvasRect CanvasBatch::BoundsOf(const Piece& piece) const {
    if (piece.vertexCount == 0) return {};
    Vector2 low = vertices_[piece.firstVertex].position, high = low;
    for (uint32_t v = 1; v < piece.vertexCount; ++v) {
        low = glm::min(low, vertices_[piece.firstVertex + v].position);
        high = glm::max(high, vertices_[piece.firstVertex + v].position);
    }
    if (const auto& clip = draws_[piece.draw].clip) {
        low = glm::max(low, Vector2(clip->x, clip->y));
        high = glm::min(high, Vector2(clip->x + clip->width, clip->y + clip->height));
        // A piece wholly outside its clip gets zero size instead of a negative one: x from 0 to 10
        // under a clip from 20 to 30 gives low 20 and high 10, which is raised to 20.
        high = glm::max(high, low);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
