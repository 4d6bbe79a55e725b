/*
 * Decides from the road's corner list when to hold the one drift button, taking at most one corner
 * per call.
 */
#include "game/racing/RaceBot.h"

#include "game/racing/CarController.h"

namespace game {

void RaceBot::ResumeAt(float x) {
    // Index 0 is never a target, because Held also reads the corner before the next one.
    next_ = 1;
    while (next_ < corners_.size() && corners_[next_].insidePoint.x < x)
        ++next_;
    held_ = false;
}

bool RaceBot::Held(const CarController& car) {
    if (!car.isStart || next_ >= corners_.size()) return held_;
    const RoadCorner& c = corners_[next_];
    const RoadCorner& q = corners_[next_ - 1];
    const engine::Vector3 p = car.transform().position();
    const bool drifting =
        car.carState == CarState::DriftLeft || car.carState == CarState::DriftRight;
    // The opponent's safe distance for this car level at the current top speed.
    const float aiSpeed = 0.56f - 0.0057142857f * static_cast<float>(car.carItem.ID - 1);
    // For car ID 1 at a top speed of 50 this is 0.56 * 50 * 0.9 = 25.2; on a road 10 wide the
    // button goes down 20.2 short of the inside point.
    const float safe = aiSpeed * car.roadMaxSpeed * 0.9f;
    bool take = false;
    if (c.turnCornerType == 0) {
        take = drifting ? p.x >= (c.insidePoint.x + q.insidePoint.x) / 2
                        : p.x > c.insidePoint.x - (safe - c.roadWidth / 2);
    } else {
        take = drifting ? p.z <= (q.insidePoint.z + c.insidePoint.z) / 2
                        : p.z < c.insidePoint.z + (safe - c.roadWidth / 2);
    }
    if (take) {
        held_ = c.turnCornerType == 0;
        ++next_;
    }
    return held_;
}

}  // namespace game
