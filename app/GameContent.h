#pragma once

#include "app/Run.h"

namespace app {

// The car game's content: the test scene, the panel preview, the road preview or the game.
// `quit` ends the run (the game's own quit).
Content BuildGameContent(engine::Scene& scene, const Options& options, std::function<void()> quit);

}  // namespace app
