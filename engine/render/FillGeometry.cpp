/*
 * Turns a fill shape, origin and amount into a triangle list in the unit square, with y up and
 * angles counter-clockwise from the x axis. FillTriangles normalises its input, then emits one
 * rectangle for the straight fills or hands a pivot, start angle and signed sweep to Pie. Pie fans
 * triangles out from the pivot, through the square's corners between the two points where Exit
 * finds its bounding rays leaving.
 */
#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Rect(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

// Where a ray from a point in the unit square leaves it.
Vector2 Exit(Vector2 p, float angle) {
    Vector2 d{std::cos(angle), std::sin(angle)};
    float t = 1e9f;
    // Near-zero components are skipped: cos(pi/2) in float is about -4e-8, which from (0, 0) would
    // give t = 0 and collapse the ray onto its pivot.
    if (d.x > 1e-7f) t = std::min(t, (1 - p.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - p.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -p.y / d.y);
    return p + d * t;
}

// A pie about `pivot` from `start` through `sweep` radians (negative: clockwise), cut to the
// unit square.
void Pie(std::vector<Vector2>& out, Vector2 pivot, float start, float sweep) {
    float span = std::abs(sweep);
    if (span <= 0) return;
    float dir = sweep < 0 ? -1.0f : 1.0f;
    struct Edge {
        float offset;
        Vector2 point;
    };
    std::vector<Edge> ring{{0, Exit(pivot, start)}};
    for (Vector2 c : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        if (glm::distance(c, pivot) < 1e-6f) continue;
        float a = std::atan2(c.y - pivot.y, c.x - pivot.x);
        float offset = std::fmod((a - start) * dir, 2 * kPi);
        if (offset < 0) offset += 2 * kPi;
        // Corners at the start or end angle are left out, as the Exit points already stand there.
        // A quarter clockwise from the bottom centre keeps only (0, 0), at offset pi/4, giving two
        // triangles.
        if (offset > 1e-6f && offset < span - 1e-6f) ring.push_back({offset, c});
    }
    std::sort(ring.begin(), ring.end(),
              [](const Edge& a, const Edge& b) { return a.offset < b.offset; });
    ring.push_back({span, Exit(pivot, start + sweep)});
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        out.insert(out.end(), {pivot, ring[i].point, ring[i + 1].point});
    }
}

}  // namespace

std::vector<Vector2> FillTriangles(FillShape shape, int origin, float amount, bool clockwise) {
    std::vector<Vector2> out;
    float f = std::clamp(amount, 0.0f, 1.0f);
    if (f <= 0) return out;
    // Wraps negatives too: -1 becomes 3, so the tables below stay in range.
    origin = ((origin % 4) + 4) % 4;
    float turn = clockwise ? -1.0f : 1.0f;
    switch (shape) {
        case FillShape::Horizontal:
            if (origin % 2 == 0)
                Rect(out, 0, 0, f, 1);
            else
                Rect(out, 1 - f, 0, 1, 1);
            break;
        case FillShape::Vertical:
            if (origin % 2 == 0)
                Rect(out, 0, 0, 1, f);
            else
                Rect(out, 0, 1 - f, 1, 1);
            break;
        case FillShape::Radial90: {
            // Corners in order round the square, each with the edge that runs clockwise from it.
            static const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float clockwiseStart[] = {kPi / 2, 0, -kPi / 2, kPi};  // along an edge
            // Counter-clockwise starts on the corner's other edge, so both directions cover the
            // same quarter: for origin 0, pi/2 down to 0 or 0 up to pi/2.
            float start = clockwise ? clockwiseStart[origin] : clockwiseStart[origin] - kPi / 2;
            Pie(out, corners[origin], start, turn * f * kPi / 2);
            break;
        }
        case FillShape::Radial180: {
            static const Vector2 pivots[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float inward[] = {kPi / 2, 0, -kPi / 2, kPi};
            // Half turns begin along the pivot's edge, a quarter turn off the inward direction.
            float start = inward[origin] + (clockwise ? kPi / 2 : -kPi / 2);
            Pie(out, pivots[origin], start, turn * f * kPi);
            break;
        }
        case FillShape::Radial360: {
            static const float starts[] = {-kPi / 2, 0, kPi / 2, kPi};
            Pie(out, {0.5f, 0.5f}, starts[origin], turn * f * 2 * kPi);
            break;
        }
    }
    return out;
}

}  // namespace engine
