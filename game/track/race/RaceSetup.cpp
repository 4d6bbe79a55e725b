/*
 * Derives a race's key points from the placed road. PointsOf turns the first, last and second-last
 * objects into start, finish and final heading, and FindRevivePoint later picks where a car
 * returns. Nothing is stored between calls.
 */
#include "game/track/race/RaceSetup.h"

#include <cmath>
#include <limits>

namespace game::race_setup {

engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->transform().position() : engine::Vector3(0);
}

float ZScaleOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->transform().localScale().z : 1.0f;
}

// Missing objects count as lying at the origin with scale 1. A road of one object therefore
// measures its heading from (0, 0, -6), and an empty road gives start (12, 0.1, -6), finish (0, 0,
// -6) and angle 180.
RacePoints PointsOf(const std::vector<engine::Ref<engine::GameObject>>& roadObjs) {
    const engine::Ref<engine::GameObject> none;
    const auto& first = roadObjs.empty() ? none : roadObjs.front();
    const auto& last = roadObjs.empty() ? none : roadObjs.back();
    const auto& secondLast = roadObjs.size() < 2 ? none : roadObjs[roadObjs.size() - 2];
    RacePoints p;
    p.start = StartPoint(PositionOf(first), ZScaleOf(first));
    p.finish = FinishPoint(PositionOf(last), ZScaleOf(last));
    p.finishAngle =
        FinishAngle(p.finish, FinishPoint(PositionOf(secondLast), ZScaleOf(secondLast)));
    return p;
}

engine::Vector3 StartPoint(const engine::Vector3& firstPos, float firstZScale) {
    return firstPos + engine::Vector3(12, 0.1f, -6 * firstZScale);
}

engine::Vector3 FinishPoint(const engine::Vector3& lastPos, float lastZScale) {
    return lastPos + engine::Vector3(0, 0, -6 * lastZScale);
}

float FinishAngle(const engine::Vector3& finish, const engine::Vector3& secondLastPoint) {
    const engine::Vector3 d = finish - secondLastPoint;
    // Equal distances give 180.
    return std::abs(d.x) > std::abs(d.z) ? 90.0f : 180.0f;
}

size_t FindRevivePoint(const std::vector<engine::Vector3>& points, const engine::Vector3& leave,
                       bool* found) {
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    bool any = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3& p = points[i];
        // For a car that left at x 50, z -20, a point at (40, -10) qualifies, while (40, -20) does
        // not: z must be strictly greater.
        if (!(p.x <= leave.x && p.z > leave.z)) continue;
        const engine::Vector3 d = p - leave;
        // The squared distance orders the points just as well, without a square root.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            any = true;
        }
    }
    if (found) *found = any;
    return best;
}

}  // namespace game::race_setup
