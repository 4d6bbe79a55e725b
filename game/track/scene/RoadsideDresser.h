#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "game/track/road/RoadCorner.h"

namespace game {

// A receiver of the road's edge segments: something that lines the roadside. Segments along
// +x count their length in x, segments along -z in z; left and right are the sides as seen
// driving along the segment.
class RoadsideDresser {
  public:
    virtual ~RoadsideDresser() = default;
    virtual void AddPointLeftDir0(const engine::Vector3& start, const engine::Vector3& end) = 0;
    virtual void AddPointRightDir0(const engine::Vector3& start, const engine::Vector3& end) = 0;
    virtual void AddPointLeftDir1(const engine::Vector3& start, const engine::Vector3& end) = 0;
    virtual void AddPointRightDir1(const engine::Vector3& start, const engine::Vector3& end) = 0;
};

namespace road {

struct RoadsideSegment {
    bool alongX = true;  // counted along +x (direction 0), else along -z (direction 1)
    bool left = true;
    engine::Vector3 start{0};
    engine::Vector3 end{0};
};

// Cuts the roadside into straight segments from the road's corner list, the world position
// of its "End" object and the direction of its last piece: one left and one right segment
// from each corner entry to the next, and from the last entry to the end. A road without a
// turn (a single entry) runs its two segments from the start to the end.
std::vector<RoadsideSegment> CutRoadside(const std::vector<RoadCorner>& corners,
                                         const engine::Vector3& end, int lastDir);

// Hands every segment to the dresser, in order.
void Dress(RoadsideDresser& dresser, const std::vector<RoadsideSegment>& segments);

}  // namespace road
}  // namespace game
