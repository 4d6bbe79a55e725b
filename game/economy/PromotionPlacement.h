#pragma once

namespace engine {
class Scene;
}

namespace game {

// Places the console promotions on the main screen: the icon promotion in the top band at the
// right, below the currency button, and the full-picture promotion over the main screen. Both
// hide themselves until a promotion is served. False (logged) without the main screen.
bool PlacePromotions(engine::Scene& scene);

}  // namespace game
