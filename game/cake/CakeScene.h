#pragma once

namespace engine {
class Scene;
}

namespace game::cake {

// Starts the mini-game in `scene`: loads and checks its tables once, then builds the level
// scene and rebuilds it at every reload (each level is a fresh load). Always true: tables that
// cannot be used are replaced by a built-in cake with a log line.
bool StartCakeGame(engine::Scene& scene);

}  // namespace game::cake
