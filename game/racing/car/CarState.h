#pragma once

namespace game {

// The motion state of a race car.
enum class CarState {
    Invalid = -1,    // readied, not driving
    Move = 0,        // straight on along the heading
    DriftLeft = 1,   // turning from +X towards -Z (button held)
    DriftRight = 2,  // turning from -Z back towards +X (button released)
    Fly = 3,         // in the air after the last contact ended
    Die = 4,
    Finish = 5,
};

}  // namespace game
