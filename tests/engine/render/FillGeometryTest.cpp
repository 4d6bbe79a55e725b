/*
 * Checks that FillTriangles cuts the right part out of the unit square for a table of shapes,
 * origins, amounts and directions. Each case gives the expected area, a point that must be covered
 * and one that must not, and two helpers measure the result as a plain triangle list. Area alone
 * would pass a fill that starts from the wrong side; the two points catch that.
 */
#include "engine/render/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Halves the absolute cross product of two edges, so either winding counts as positive.
// Overlapping triangles add up twice and would show as too large an area.
float Area(const std::vector<Vector2>& t) {
    float a = 0;
    // Written as i + 2 < size because size - 2 would wrap round on an empty list.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        a += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

bool Covers(const std::vector<Vector2>& t, Vector2 p) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        auto side = [](Vector2 a, Vector2 b, Vector2 c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p),
              d3 = side(t[i + 2], t[i], p);
        // A point is outside a triangle only when it has edges on both its sides, so both windings
        // work and a point on an edge counts as covered.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(FillGeometry, ShowsThePartOfThePictureItsAmountAsksFor) {
    using S = FillShape;
    struct Case {
        S shape;
        int origin;
        float amount;
        bool clockwise;
        float area;
        // Full fills use {2, 2} as the outside point, since nothing in the square is left
        // uncovered. Horizontal from origin 1 at 0.3 fills x from 0.7 to 1, so 0.8 is in and 0.6
        // out.
        Vector2 inside, outside;
    } cases[] = {
        {S::Horizontal, 0, 0.3f, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {S::Horizontal, 1, 0.3f, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {S::Vertical, 0, 0.6f, true, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
        {S::Vertical, 1, 0.25f, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
        // From the bottom, clockwise: a quarter turn covers the lower left.
        {S::Radial360, 0, 0.25f, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {S::Radial360, 0, 0.25f, false, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {S::Radial360, 2, 0.5f, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {S::Radial360, 1, 1.0f, true, 1.0f, {0.01f, 0.99f}, {2, 2}},
        {S::Radial360, 3, 0.75f, true, 0.75f, {0.5f, 0.9f}, {0.1f, 0.25f}},
        // About the bottom edge, clockwise from the left: half covers the left half.
        {S::Radial180, 0, 0.5f, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {S::Radial180, 1, 0.5f, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
        {S::Radial180, 0, 1.0f, false, 1.0f, {0.9f, 0.9f}, {2, 2}},
        // About the lower-left corner, clockwise from up: half is the upper-left triangle.
        {S::Radial90, 0, 0.5f, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {S::Radial90, 2, 0.5f, false, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {S::Radial90, 3, 1.0f, true, 1.0f, {0.5f, 0.5f}, {2, 2}},
    };
    for (const Case& c : cases) {
        auto t = FillTriangles(c.shape, c.origin, c.amount, c.clockwise);
        std::string what = std::to_string(static_cast<int>(c.shape)) + "/" +
                           std::to_string(c.origin) + "/" + std::to_string(c.amount);
        EXPECT_NEAR(Area(t), c.area, 1e-4) << what;
        EXPECT_TRUE(Covers(t, c.inside)) << what;
        EXPECT_FALSE(Covers(t, c.outside)) << what;
        for (Vector2 p : t) {
            EXPECT_TRUE(p.x >= -1e-5f && p.x <= 1 + 1e-5f && p.y >= -1e-5f && p.y <= 1 + 1e-5f)
                << what;
        }
    }
    EXPECT_TRUE(FillTriangles(FillShape::Radial360, 0, 0, true).empty());
    // An amount above 1 is held to the full square: 7 gives area 1.
    EXPECT_NEAR(Area(FillTriangles(FillShape::Horizontal, 0, 7, true)), 1, 1e-6);
    // A sweep that is not a multiple of an eighth is still cut exactly at the square's edge.
    EXPECT_NEAR(Area(FillTriangles(FillShape::Radial360, 0, 1.0f / 16, true)),
                0.5f * 0.5f * std::tan(3.14159265f / 8) / 2, 1e-4);
}

}  // namespace
}  // namespace engine
