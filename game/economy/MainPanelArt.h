#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace game {

// The pictures of the main screen, drawn by code and kept in the sprite library (the car
// pictures "Car/" + level are the merge grid's):
// - "UIArt/Coin" (a gold coin with a darker rim) and "UIArt/Diamond" (a cyan rhombus);
// - "UIArt/Pill<radius>": a white rounded rectangle for sliced buttons and bars, tinted by the
//   image colour; "UIArt/Play": a small white play triangle for ad buttons.
// Registration is cheap: each picture is drawn on its first load. Safe to call more than once.
void RegisterMainPanelArt();

std::string PillPath(int radius);
// "UIArt/Raised<radius>": the same with a darker lower edge of kRaisedEdge pixels.
std::string RaisedPath(int radius);
inline constexpr int kRaisedEdge = 8;

}  // namespace game
