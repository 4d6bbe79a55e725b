#pragma once

namespace game {

// Registers the race car models and the race panels' templates ("UI/GamePanel" and the three
// result panels); before the placeholder panels, which skip paths that exist.
void RegisterRacingTemplates();

}  // namespace game
