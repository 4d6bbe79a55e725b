#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class GameController;

// Builds the tutorials' overlays among the panels ("Canvas/Panel/Guide": the first-race overlay
// and the merge overlay, above the panels opened so far), the merge hint hand on the main screen,
// and the tester panel, and gives the hub its first-race overlay. `testerButton` shows the tester
// panel's button whatever the remote configuration says.
void BuildGuides(engine::Scene& scene, GameController& hub,
                 const std::vector<engine::Ref<engine::GameObject>>& firstRaceTriggers,
                 bool testerButton);

}  // namespace game
