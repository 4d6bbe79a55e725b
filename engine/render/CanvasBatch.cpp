#include "engine/render/CanvasBatch.h"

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
    clip_.reset();
}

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
    if (r.width <= 0 || r.height <= 0) return;
    Draw& d = DrawFor(texture);
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    vertices_.push_back({{x0, y0}, {u0, v0}, color});
    vertices_.push_back({{x1, y0}, {u1, v0}, color});
    vertices_.push_back({{x1, y1}, {u1, v1}, color});
    vertices_.push_back({{x0, y1}, {u0, v1}, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + i);
    d.indexCount += 6;
}

void CanvasBatch::AddTriangles(const std::vector<CanvasVertex>& vertices,
                               const CanvasTexture& texture) {
    size_t n = vertices.size() - vertices.size() % 3;
    if (n == 0) return;
    Draw& d = DrawFor(texture);
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.begin() + n);
    for (uint32_t i = 0; i < n; ++i)
        indices_.push_back(base + i);
    d.indexCount += static_cast<uint32_t>(n);
}

}  // namespace engine
