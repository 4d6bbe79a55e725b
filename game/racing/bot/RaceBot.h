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
    // Corners further on, for a road that is still being laid (the endless road). The corners
    // taken go, so that a road laid for hours holds no more than those ahead; a revive then
    // resumes among those.
    void Extend(const std::vector<RoadCorner>& more);
    // After a revive: the first corner ahead of x.
    void ResumeAt(float x);

    size_t nextCorner() const { return next_; }

    // Where a drift started now would take the car, from its position to the drift's end.
    // Remembered per side for the last inputs it was worked out from (the car's direction and
    // speed, its turn rate and the fixed step) and worked out again when any of them changes.
    engine::Vector3 DriftTravel(const CarController& car, bool left);
    // The drift itself, worked out step by step: `dir` the car's direction, `v` its speed, `dt`
    // the fixed step, `carContrl` its turn rate.
    static engine::Vector3 SimulateDrift(const engine::Vector3& dir, float v, float carContrl,
                                         float dt, bool left);

  private:
    struct DriftInputs {
        engine::Vector3 dir{0};
        float v = 0, carContrl = 0, dt = 0;
    };
    static_assert(sizeof(DriftInputs) == 6 * sizeof(float), "compared as bytes: no padding");
    struct DriftMemo {
        bool valid = false;
        DriftInputs inputs;
        engine::Vector3 travel{0};
    };

    std::vector<RoadCorner> corners_;
    DriftMemo drift_[2];  // right, left
    size_t next_ = 1;
    bool held_ = false;
};

}  // namespace game
