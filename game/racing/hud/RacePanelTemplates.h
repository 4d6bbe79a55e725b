#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game::race_panels {

// The drawn templates of the race HUD, the level race result and the race side's two pop-ups
// (revive package, challenge ticket), on `root` (a stretched, inactive panel root).
void BuildGamePanel(engine::GameObject& root);
void BuildResultPanel(engine::GameObject& root);
void BuildFuHuoPanel(engine::GameObject& root);
void BuildBuyClgTimesPanel(engine::GameObject& root);
void BuildMultiResultPanel(engine::GameObject& root);

}  // namespace game::race_panels
