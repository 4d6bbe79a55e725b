#pragma once

namespace game {

// Registers the two try-car offers on the 720 x 1280 canvas: "UI/TryCarPanel" (the car, its
// handling, a diamond and an ad button) and "UI/PayTryCarPanel" (the paid ten races, with the
// way to the revive package). Safe to call again.
void RegisterTryCarPanelTemplates();

}  // namespace game
