/*
 * Turns a road's corner list into straight left and right edge segments, then sends them one by
 * one to whatever lines the roadside. CutRoadside walks the corners leg by leg, shifts points off
 * the corner records by fixed margins and yields two segments per entry, left before right. Dress
 * picks the receiver's method from each segment's two flags.
 */
#include "game/track/scene/RoadsideDresser.h"

namespace game::road {
namespace {

using engine::Vector3;

const Vector3 R(1, 0, 0);
const Vector3 F(0, 0, 1);

}  // namespace

std::vector<RoadsideSegment> CutRoadside(const std::vector<RoadCorner>& corners, const Vector3& end,
                                         int lastDir) {
    std::vector<RoadsideSegment> out;
    const size_t n = corners.size();
    if (n == 0) return out;
    auto in = [&](size_t i) { return corners[i].insidePoint; };
    auto outer = [&](size_t i) { return corners[i].outsidePoint; };
    auto along = [&](bool alongX, Vector3 leftFrom, Vector3 leftTo, Vector3 rightFrom,
                     Vector3 rightTo) {
        out.push_back({alongX, true, leftFrom, leftTo});
        out.push_back({alongX, false, rightFrom, rightTo});
    };

    if (n == 1) {
        // No turn: both sides run from the start to the end marker.
        if (lastDir == 1) {
            along(false, outer(0) + 5.0f * R, end + 5.0f * R, in(0) - 5.0f * R, end - 5.0f * R);
        } else {
            along(true, in(0) + 5.0f * F, end + 5.0f * F, outer(0) - 5.0f * F, end - 5.0f * F);
        }
        return out;
    }

    along(true, in(0) + 5.0f * F, outer(1) + 5.0f * R + 5.0f * F, outer(0) - 5.0f * F,
          in(1) - 5.0f * R);
    // Legs alternate: with four entries, entry 1 starts a -z leg and entry 2 a +x leg. The right
    // turn onto -z has its outside point on the left, the left turn onto +x has it on the right,
    // so each side runs from one kind of point to the other. With two entries the loop does
    // nothing.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (i % 2 == 1) {
            along(false, outer(i) + 5.0f * R + 5.0f * F, in(i + 1) + 5.0f * R + 5.0f * F,
                  in(i)-6.0f * R - 6.0f * F, outer(i + 1) - 5.0f * R - 5.0f * F);
        } else {
            along(true, in(i) + 5.0f * F + 5.0f * R, outer(i + 1) + 5.0f * R + 5.0f * F,
                  outer(i) - 5.0f * F - 6.0f * R, in(i + 1) - 5.0f * R);
        }
    }
    const size_t last = n - 1;
    // The side margins are left off at the end marker; the left -z segment runs one unit past it.
    if (lastDir != 0) {
        along(false, outer(last) + 5.0f * R + 5.0f * F, end - F, in(last)-6.0f * R - 6.0f * F, end);
    } else {
        along(true, in(last) + 5.0f * F + 5.0f * R, end, outer(last) - 5.0f * F - 6.0f * R, end);
    }
    return out;
}

void Dress(RoadsideDresser& dresser, const std::vector<RoadsideSegment>& segments) {
    for (const RoadsideSegment& s : segments) {
        if (s.alongX) {
            s.left ? dresser.AddPointLeftDir0(s.start, s.end)
                   : dresser.AddPointRightDir0(s.start, s.end);
        } else {
            s.left ? dresser.AddPointLeftDir1(s.start, s.end)
                   : dresser.AddPointRightDir1(s.start, s.end);
        }
    }
}

}  // namespace game::road
