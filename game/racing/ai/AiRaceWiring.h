#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class MapCreater;

// Wires what the set-up of a race against AI cars needs of the racing side: opponents built
// from the car models with their driver and name label, the player's car in that mode, the
// hub's ranking and the crown over the leader (made here, switched off).
void WireAiRace(MapCreater& map, engine::Scene& scene);

}  // namespace game
