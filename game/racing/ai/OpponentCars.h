#pragma once

#include "game/track/services/Seams.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// A new opponent of a race against AI cars, made in `scene` from the car model of the level that
// `opponent` asks for, with its driver and name, not yet readied; null when it cannot be made (no
// car table or no model). What track::AiRace()'s createOpponent answers.
engine::GameObject* CreateOpponentCar(engine::Scene& scene, const track::OpponentSpec& opponent);

// The crown shown over the leader of a race against AI cars, made switched off.
engine::GameObject& BuildCrown(engine::Scene& scene);

}  // namespace game
