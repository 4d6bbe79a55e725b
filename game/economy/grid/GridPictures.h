#pragma once

#include "engine/scene/Math.h"
#include "engine/ui/Sprite.h"

namespace game {

// The pictures of the merge grid, drawn by code: the car icons "Car/1" to "Car/50" (a side view
// coloured by level in ten bands of five, lower and sleeker as the level rises, the level on a
// round badge), the nine gift boxes "Box/1" to "Box/9", the cell, its highlight, the trash can
// and the burst effect ("Grid/Cell", "Grid/Select", "Grid/Trash", "Grid/Burst").
//
// A gift box is a box with a ribbon and a medallion on its front. The four car boxes (types 1 to
// 4), which all open into a car, look alike: orange with a bow and a car. Each offer box (5 to 9),
// which opens an offer instead, has its own colour, emblem and top, so a player tells them apart
// at a glance: the super supply a teal crate under a parachute with a car, the starter pack blue
// with a gold star, the revive pack red with a heart, the summer pack pink with a sun, the value
// pack purple with a diamond and a crown.
namespace grid_pictures {

constexpr int kCarWidth = 240;
constexpr int kCarHeight = 160;
// The gift boxes' pictures are square.
constexpr int kBoxSize = 176;

// Registers every picture with the sprite library (drawn at first load); safe to call again.
void Register();

// The paint of a car level (1 to 50): a hue band of five levels, darker within the band. The
// race models use the icon's paint.
engine::Color CarPaint(int level);

// Draws the icon of a car level (1 to 50).
engine::SpriteRef DrawCar(int level);
// Draws the picture of a gift box type (1 to 9).
engine::SpriteRef DrawBox(int type);

}  // namespace grid_pictures
}  // namespace game
