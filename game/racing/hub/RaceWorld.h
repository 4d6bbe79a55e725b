#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class MapCreater;

// The player car's root; the endless segment ends know the car by "CarParent" in its name.
inline constexpr std::string_view kCarRootName = "CarParent";
inline constexpr std::string_view kRaceCameraName = "RaceCamera";

// The player car's root, switched off until a race puts it on the road, with its rigid body
// and CarController, and the player marker shown over it in races against AI cars.
engine::GameObject& BuildRaceCar(engine::Scene& scene);
// Makes `camera` the race camera (it follows the car and carries the weather and lights, the
// speed streaks and the finish confetti, with the ground below the road under it), sets the
// car's and the road builder's scene values of the race and builds the crown over the leader of
// a race against AI cars. What race set-up asks of these goes through track's seams, wired by
// the scene builder (game/SeamWiring.cpp).
void BuildRaceWorld(MapCreater& map, engine::GameObject& carRoot, engine::GameObject& camera);

}  // namespace game
