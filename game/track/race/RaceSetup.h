#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace game::race_setup {

// A placed road object's position and local z scale; the origin and 1 when it is gone.
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& o);
float ZScaleOf(const engine::Ref<engine::GameObject>& o);

// The race's start point, finish point and finish angle from the placed road objects.
struct RacePoints {
    engine::Vector3 start{0}, finish{0};
    float finishAngle = 90;
};
RacePoints PointsOf(const std::vector<engine::Ref<engine::GameObject>>& roadObjs);

// The start point: the first road object's position + (12, 0.1, -6 * its z scale).
engine::Vector3 StartPoint(const engine::Vector3& firstPos, float firstZScale);
// The finish point: the last road object's position + (0, 0, -6 * its z scale).
engine::Vector3 FinishPoint(const engine::Vector3& lastPos, float lastZScale);
// The heading of the last leg: 90 when the finish lies farther along x than z from the point
// of the second-last object, else 180.
float FinishAngle(const engine::Vector3& finish, const engine::Vector3& secondLastPoint);

// The revive point behind `leave`: among points with p.x <= leave.x and p.z > leave.z (the road
// runs towards +x and -z), the nearest; a tie keeps the earlier one. Index 0 also stands for
// "none found", as the caller's fallbacks expect; `found` tells the two apart.
size_t FindRevivePoint(const std::vector<engine::Vector3>& points, const engine::Vector3& leave,
                       bool* found = nullptr);

}  // namespace game::race_setup
