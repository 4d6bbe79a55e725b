#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "game/track/road/RoadCorner.h"

namespace game {

class CarController;

// A test driver for the player's car: it works the one button from the road's corner records.
// Before a corner approached along +X (type 0) it presses, before one approached along -Z it
// releases, at the moment the drift, worked out step by step as the driving model will run
// it, ends on the centre line of the next leg (half-way between the corner's two points).
// Unlike an opponent it makes no random error, and it waits for a drift or a flight to end
// before it takes the next corner.
class RaceBot {
  public:
    explicit RaceBot(std::vector<RoadCorner> corners) : corners_(std::move(corners)) {}

    // Whether the button should be held now, for the car as it stands.
    bool Held(const CarController& car);
    // Back to the first corner (a new race or a revive at the start).
    void Reset() { next_ = 1, held_ = false; }
    // Corners further on, for a road that is still being laid (the endless road).
    void Extend(const std::vector<RoadCorner>& more) {
        corners_.insert(corners_.end(), more.begin(), more.end());
    }
    // After a revive: the first corner ahead of x.
    void ResumeAt(float x);

    size_t nextCorner() const { return next_; }

    // Where a drift started now would take the car, from its position to the drift's end.
    static engine::Vector3 DriftTravel(const CarController& car, bool left);

  private:
    std::vector<RoadCorner> corners_;
    size_t next_ = 1;
    bool held_ = false;
};

}  // namespace game
