#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game::race_panels {

// The drawn templates of the race HUD and of the level race result, on `root` (a stretched,
// inactive panel root).
void BuildGamePanel(engine::GameObject& root);
void BuildResultPanel(engine::GameObject& root);
void BuildMultiResultPanel(engine::GameObject& root);

}  // namespace game::race_panels
