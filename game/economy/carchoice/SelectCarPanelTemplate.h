#pragma once

namespace game {

// Registers the car picker's templates on the 720 x 1280 canvas: "UI/SelectCarPanel" (a card
// with the carousel, the info lines and the select button) and "UI/SelectItem" (one car).
// Safe to call again.
void RegisterSelectCarPanelTemplate();

}  // namespace game
