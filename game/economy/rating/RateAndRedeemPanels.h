#pragma once

namespace engine {
class Scene;
}

namespace game {

// The templates "UI/CommitPanel" (the rating prompt) and "UI/RedeemPanel" (the gift-code
// dialog); registering twice does nothing.
void RegisterRateAndRedeemTemplates();

// Places both panels, hidden, under "Canvas/Panel" and the object "RateAndRedeem" that carries
// the rating prompt and the gift-code dialog with the panels as their scene values. False (logged)
// without a canvas.
bool PlaceRateAndRedeem(engine::Scene& scene);

}  // namespace game
