#pragma once

namespace engine {
class Scene;
}

namespace game {

// Places the promotions on the main screen: the icon promotion in the top band at the right,
// below the currency button; the one-app channel promotion and the OPPO button in the top band
// before the boost pill; the four-app channel row between the top band and the grid, with the
// button at its right end that slides in the twelve-app board over the grid; the full-picture
// promotion over the main screen. Each hides (or removes) itself until it has something to
// show. False (logged) without the main screen.
bool PlacePromotions(engine::Scene& scene);

// The item templates of the channel row ("UI/ChannelPromoIcon") and board
// ("UI/ChannelPromoItem"); a template already registered at a path stays.
void RegisterPromotionTemplates();

}  // namespace game
