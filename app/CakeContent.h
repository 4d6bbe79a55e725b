#pragma once

#include "app/Run.h"

namespace app {

// The cake-icing mini-game's content: its own scene, rebuilt for every level.
Content BuildCakeContent(engine::Scene& scene, const Options& options, std::function<void()> quit);

}  // namespace app
