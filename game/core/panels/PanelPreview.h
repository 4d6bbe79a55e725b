#pragma once

#include "engine/scene/Scene.h"

namespace game {

// A scene of the panels of this folder on their own, for looking at them and for screenshots:
// the canvas with the toast layer, the sound service on "Scripts", the name form with the
// consent screen over it (shown until consent is stored), and a "设置" button at the top right
// that opens the settings pop-up. Registers the templates it needs.
void BuildPanelPreview(engine::Scene& scene);

}  // namespace game
