#pragma once

namespace game {

// Registers the race car models and the race panels' templates ("UI/GamePanel" and the three
// result panels).
void RegisterRacingTemplates();

}  // namespace game
