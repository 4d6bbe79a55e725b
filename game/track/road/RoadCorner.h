#pragma once

#include "engine/scene/Math.h"

namespace game {

// One turn of a built level road, or its start: the inner and outer corner points in world
// space, the road width after the point and the turn's kind. The car controllers find the
// corner a car is at by comparing its x with `insidePoint.x`, which never decreases along
// the road's list.
struct RoadCorner {
    engine::Vector3 insidePoint{0};
    engine::Vector3 outsidePoint{0};
    float roadWidth = 0;
    // 1 when the outside point lies below the inside point in z (turns onto +x and a start
    // along +x), else 0.
    int turnCornerType = 0;
    // False for the start entry, true for every turn.
    bool isSlope = false;
    bool isAddSpeedPot = true;
};

}  // namespace game
