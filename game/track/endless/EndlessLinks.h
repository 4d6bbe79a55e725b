#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "game/core/data/RoadTables.h"

namespace game::track {

// What the endless road streamer needs of racing (the player's car, the HUD, the weather).
// The scene builder wires these once; unset members do nothing, as a test without a race sees.
// The camera and the car's start are race set-up's own (track::Race()).
struct EndlessLinks {
    // Readies the car on `carRoot` for an endless run on the road row of the first unit.
    std::function<void(engine::GameObject& carRoot, const roadData& firstRoad)> readyCar;
    // The HUD shows the distance driven from `start` by the car on `carRoot`.
    std::function<void(const engine::Vector3& start, engine::GameObject& carRoot)> initProgress;
    // The car's top speed from now on.
    std::function<void(engine::GameObject& carRoot, float topSpeed)> setTopSpeed;
    // Weather number 1 to 4 (night, rain, snow, wind), applied at once.
    std::function<void(int weather)> changeWeather;
    // Clear weather: normal, every weather object off.
    std::function<void()> clearWeather;
};
EndlessLinks& Endless();

}  // namespace game::track
