#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Wires what the endless road streamer needs of the player's car, the HUD and the weather and
// lights on the race camera `camera`.
void WireEndless(engine::GameObject& camera);

}  // namespace game
