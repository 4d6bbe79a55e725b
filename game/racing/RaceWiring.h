#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace game {

class GameController;

// The player car's root; the endless segment ends know the car by "CarParent" in its name.
inline constexpr std::string_view kCarRootName = "CarParent";
inline constexpr std::string_view kRaceCameraName = "RaceCamera";

// The race's scene objects with their scene values: the car root (switched off until a race
// puts it on the road) with its rigid body and CarController, the player marker, and the race
// camera with its follow and weather components (its camera on only during races). Wires what
// race set-up needs of the car, the camera and the HUD. Needs the road builder's object.
void BuildRaceObjects(engine::Scene& scene);
// The hub's scene values of the race.
void WireRaceHub(engine::Scene& scene, GameController& hub);

}  // namespace game
