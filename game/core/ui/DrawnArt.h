#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace game {

// The pictures the panels' templates are drawn with, made by code and kept in the sprite
// library; each is drawn on its first load.
//
// The pop-ups' white rounded rectangles for sliced images, tinted by the image colour:
// "UIArt/Rounded<radius>" and "UIArt/Framed<radius>" (the second with a thin darker border).
engine::SpriteRef RoundedSprite(int radius);
engine::SpriteRef FramedSprite(int radius);

// The main screen's pictures (the car pictures "Car/" + level are the merge grid's):
// - "UIArt/Coin" (a gold coin with a darker rim) and "UIArt/Diamond" (a cyan rhombus);
// - "UIArt/Pill<radius>": a white rounded rectangle for sliced buttons and bars, tinted by the
//   image colour; "UIArt/Play": a small white play triangle for ad buttons.
// - "UIArt/Icon/<name>" (PictogramPath): the side buttons' white line pictograms, 64 x 64:
//   gear, calendar, checklist, gift, props (a box with a clock), cart, wheel (of fortune),
//   arrow-up, coins (stacked), car; and for the tutorials hand-press (a hand with its index
//   finger on the screen, ripples round the tip), hand-lift (the finger rising off it),
//   arrow-left, arrow-right; and close (a cross, the close buttons').
// - "UIArt/Outlined/<name>" (OutlinedPictogramPath): the same pictograms with a dark rim under
//   the white lines, as white captions have, for pictures over light ground (the road).
// - "UIArt/Parking": a parking sign (a white "P" on a blue square), the picture of a slot.
// Registration is cheap. Safe to call more than once.
void RegisterDrawnArt();

std::string PillPath(int radius);
std::string PictogramPath(std::string_view name);
std::string OutlinedPictogramPath(std::string_view name);
// "UIArt/Raised<radius>": the same with a darker lower edge of kRaisedEdge pixels.
std::string RaisedPath(int radius);
// "UIArt/Window<radius>": a window in a sliced ground, tinted by the ground's colour: clear
// inside a rounded rectangle, a darker rim of a few pixels around it, the ground outside its
// corners.
std::string WindowPath(int radius);
inline constexpr int kRaisedEdge = 8;

}  // namespace game
