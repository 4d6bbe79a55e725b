#pragma once

namespace engine {
class Scene;
}

namespace game {

// Places the promotions on the main screen: the icon promotion in the top band at the right,
// below the currency button; the one-app channel promotion and the OPPO button in the top band
// before the boost pill; the full-picture promotion over the main screen. Each hides (or
// removes) itself until it has something to show. False (logged) without the main screen.
bool PlacePromotions(engine::Scene& scene);

}  // namespace game
