#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"

namespace game::track {

// What race set-up needs of the racing side (the player's car on the car root, the race camera,
// the HUD, the weather control). The scene builder wires these once; unset members do nothing,
// which is also what a test without them sees.
struct RaceLinks {
    // Readies the car on `carRoot`, placed at the start, for a level race.
    std::function<void(engine::GameObject& carRoot)> readyCar;
    // The race's revive offers and the heading of the road's last leg (90 or 180).
    std::function<void(engine::GameObject& carRoot, int offers, float finishAngle)> setRaceValues;
    // Where the car last left the road.
    std::function<engine::Vector3(engine::GameObject& carRoot)> leavePoint;
    // Resets the car that set-up has put back on the road.
    std::function<void(engine::GameObject& carRoot)> reviveCar;
    // The car starts driving.
    std::function<void(engine::GameObject& carRoot)> startCar;
    // The race camera jumps behind the car.
    std::function<void()> initCamera;
    // The HUD gets the start and finish points and the car of a level race.
    std::function<void(const engine::Vector3& start, const engine::Vector3& finish,
                       engine::GameObject& carRoot)>
        initProgress;
    // The HUD's start countdown again; at its end it starts the car.
    std::function<void()> startCountdown;
    // The weather number of a level race (1 is night).
    std::function<int(int level)> weather;
    // Race lights to night at once.
    std::function<void()> nightLights;
};
RaceLinks& Race();

}  // namespace game::track
