#pragma once

#include "app/Options.h"

namespace engine {
class Scene;
}

namespace app {

// Fills the scene the run plays: the test scene, or (once the game is built) the game's.
void BuildContent(engine::Scene& scene, const Options& options);

// A run without a window: no SDL video, no GL, the recording sound backend.
int RunHeadless(const Options& options);
// A run in an SDL window with OpenGL and real sound (or the null backend without a device).
int RunWindowed(const Options& options);

}  // namespace app
