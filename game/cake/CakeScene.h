#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace game::cake {

// Starts the mini-game in `scene`: loads and checks its tables once, then builds the level
// scene and rebuilds it at every reload (each level is a fresh load). Always true: tables that
// cannot be used are replaced by a built-in cake with a log line. It wires the platform's
// profile save to the store and, when given, its quit to `quit` (the program's end).
bool StartCakeGame(engine::Scene& scene, std::function<void()> quit = nullptr);

}  // namespace game::cake
