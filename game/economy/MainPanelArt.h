#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace game {

// The pictures of the main screen, drawn by code and kept in the sprite library:
// - "Car/1" ... "Car/50": a car in side view (body, cabin, two wheels) coloured by level in
//   ten hue bands of five levels, lower and sleeker as the level rises, with the level on a
//   round badge;
// - "UIArt/Coin" (a gold coin with a darker rim) and "UIArt/Diamond" (a cyan rhombus);
// - "UIArt/Pill<radius>": a white rounded rectangle for sliced buttons and bars, tinted by the
//   image colour; "UIArt/Play": a small white play triangle for ad buttons.
// Registration is cheap: each picture is drawn on its first load. Safe to call more than once.
void RegisterMainPanelArt();

inline constexpr int kCarLevels = 50;
inline constexpr int kCarIconWidth = 160;
inline constexpr int kCarIconHeight = 120;

// The body colour of a car level (the hue band of its five levels).
engine::Color CarColor(int level);
// The picture of a car level, drawn now (levels outside 1..50 are clamped).
engine::SpriteRef DrawCarIcon(int level);

std::string PillPath(int radius);

}  // namespace game
