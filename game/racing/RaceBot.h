#pragma once

#include <vector>

#include "game/track/RoadCorner.h"

namespace game {

class CarController;

// A test driver for the player's car: it works the one button from the road's corner records
// the way an opponent picks its drift points, without the opponent's random error. Before a
// corner approached along +X (type 0) it presses once the car is a safe distance short of the
// corner's inside point; before one approached along -Z it releases. While a drift still runs
// it takes the next corner at the midpoint between the two inside points.
class RaceBot {
  public:
    explicit RaceBot(std::vector<RoadCorner> corners) : corners_(std::move(corners)) {}

    // Whether the button should be held now, for the car as it stands.
    bool Held(const CarController& car);
    // Back to the first corner (a new race or a revive at the start).
    void Reset() { next_ = 1, held_ = false; }
    // After a revive: the first corner ahead of x.
    void ResumeAt(float x);

    size_t nextCorner() const { return next_; }

  private:
    std::vector<RoadCorner> corners_;
    size_t next_ = 1;
    bool held_ = false;
};

}  // namespace game
