/*
 * Does the rectangle arithmetic of the UI, with y growing upwards. It stores one corner and a
 * size, and works out the far edges, the centre and the bounds from them at each call.
 */
#pragma once

#include <algorithm>

#include "engine/scene/Math.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const {
        // All four edges count as inside, so a point on a border shared by two rectangles is in
        // both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;

    static Rect MinMax(const Vector2& min, const Vector2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    // The smallest rectangle holding every point.
    template <typename It>
    static Rect Bounds(It first, It last) {
        // Seeding from the first point means the range must hold at least one.
        Vector2 lo = *first, hi = *first;
        for (It it = first; it != last; ++it) {
            lo = glm::min(lo, *it);
            hi = glm::max(hi, *it);
        }
        return MinMax(lo, hi);
    }
};

}  // namespace engine
