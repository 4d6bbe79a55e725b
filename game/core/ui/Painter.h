#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/ui/Sprite.h"

// The painter every picture drawn by code is made with: RGBA pixels, rows from the top, y down,
// shapes given as signed distances so that every edge is smooth at any size.
namespace game::paint {

using engine::Color;
using engine::Vector2;

class Painter {
  public:
    Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}

    // Blends `c` over every pixel by the coverage of `shape`, whose signed distance (negative
    // inside, in pixels) it gives at the pixel centre.
    template <typename Shape>
    void Fill(const Color& c, const Shape& shape) {
        // Only the pixels of the shape's bounds (plus the edge's pixel) can be covered.
        int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
        int x1 = std::min(w_, static_cast<int>(std::ceil(shape.max.x)) + 1);
        int y1 = std::min(h_, static_cast<int>(std::ceil(shape.max.y)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float d = shape(Vector2{x + 0.5f, y + 0.5f});
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0) Blend(x, y, c, cover);
            }
        }
    }
    // Puts a rim of `c`, `width` pixels wide, around everything painted so far, under it: a
    // white line drawing so keeps its shape on light and dark ground alike.
    void OutlineBehind(const Color& c, float width);
    // The pixels, leaving the painter empty.
    std::vector<uint8_t> Take() { return std::move(px_); }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    void Blend(int x, int y, const Color& c, float cover) {
        uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        float a = c.a * cover;
        float da = p[3] / 255.0f;
        float oa = a + da * (1 - a);
        auto mix = [&](float src, uint8_t dst) {
            if (oa <= 0) return 0.0f;
            return (src * a + dst / 255.0f * da * (1 - a)) / oa;
        };
        p[0] = static_cast<uint8_t>(std::lround(mix(c.r, p[0]) * 255));
        p[1] = static_cast<uint8_t>(std::lround(mix(c.g, p[1]) * 255));
        p[2] = static_cast<uint8_t>(std::lround(mix(c.b, p[2]) * 255));
        p[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
    int w_, h_;
    std::vector<uint8_t> px_;
};

inline float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Shapes: a signed distance (negative inside, in pixels) and the bounds outside which it is
// positive.
struct Circle {
    Vector2 centre;
    float radius;
    Vector2 min, max;
    Circle(Vector2 c, float r)
        : centre(c), radius(r), min(c - Vector2{r, r}), max(c + Vector2{r, r}) {}
    float operator()(Vector2 p) const { return Length(p - centre) - radius; }
};

// A rectangle from (x0, y0) to (x1, y1) with rounded corners.
struct RoundRect {
    Vector2 min, max;
    float r;
    RoundRect(float x0, float y0, float x1, float y1, float radius)
        : min{x0, y0}, max{x1, y1}, r(radius) {}
    float operator()(Vector2 p) const {
        Vector2 c = (min + max) * 0.5f;
        Vector2 half = (max - min) * 0.5f - Vector2{r, r};
        Vector2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
};

// A convex polygon, corners in either turning order.
struct Convex {
    std::vector<Vector2> pts;
    float side = 1;
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    explicit Convex(std::vector<Vector2> corners) : pts(std::move(corners)) {
        float area = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            area += a.x * b.y - b.x * a.y;
            min = {std::min(min.x, a.x), std::min(min.y, a.y)};
            max = {std::max(max.x, a.x), std::max(max.y, a.y)};
        }
        side = area > 0 ? 1.0f : -1.0f;
    }
    float operator()(Vector2 p) const {
        float d = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            Vector2 e = b - a;
            float len = Length(e);
            if (len <= 0) continue;
            // Distance to the edge's line, positive outside.
            d = std::max(d, -side * (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / len);
        }
        return d;
    }
};

// A line from a to b with round ends, `width` wide.
struct Segment {
    Vector2 a, b;
    float half;
    Vector2 min, max;
    Segment(Vector2 from, Vector2 to, float width)
        : a(from),
          b(to),
          half(width / 2),
          min{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half},
          max{std::max(from.x, to.x) + half, std::max(from.y, to.y) + half} {}
    float operator()(Vector2 p) const {
        Vector2 ab = b - a, ap = p - a;
        float len2 = ab.x * ab.x + ab.y * ab.y;
        float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        return Length(p - (a + ab * t)) - half;
    }
};

// The outline of a shape, `width` wide, centred on the shape's edge.
template <typename Shape>
struct Stroke {
    Shape shape;
    float half;
    Vector2 min, max;
    Stroke(Shape s, float width)
        : shape(std::move(s)),
          half(width / 2),
          min(shape.min - Vector2{half, half}),
          max(shape.max + Vector2{half, half}) {}
    float operator()(Vector2 p) const { return std::abs(shape(p)) - half; }
};

// The part of `shape` inside `clip` (both signed distances).
template <typename Shape, typename Clip>
struct Within {
    Shape shape;
    Clip clip;
    Vector2 min, max;
    Within(Shape s, Clip c) : shape(std::move(s)), clip(std::move(c)) {
        min = {std::max(shape.min.x, clip.min.x), std::max(shape.min.y, clip.min.y)};
        max = {std::min(shape.max.x, clip.max.x), std::min(shape.max.y, clip.max.y)};
    }
    float operator()(Vector2 p) const { return std::max(shape(p), clip(p)); }
};

inline Color Shade(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// `c` moved a share `f` of the way to white.
inline Color Lighter(const Color& c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// The painter's pixels as a sprite of that name (taking them).
engine::SpriteRef Finish(Painter& p, std::string name, engine::Vector4 border = {0, 0, 0, 0});

}  // namespace game::paint
