#pragma once

#include "engine/scene/Math.h"
#include "engine/ui/Sprite.h"

namespace game {

// The pictures of the merge grid, drawn by code: the car icons "Car/1" to "Car/50" (a side view
// coloured by level in ten bands of five, lower and sleeker as the level rises, the level on a
// round badge), the nine gift boxes "Box/1" to "Box/9", the cell, its highlight, the trash can
// and the burst effect ("Grid/Cell", "Grid/Select", "Grid/Trash", "Grid/Burst").
namespace grid_pictures {

constexpr int kCarWidth = 240;
constexpr int kCarHeight = 160;

// Registers every picture with the sprite library (drawn at first load); safe to call again.
void Register();

// The paint of a car level (1 to 50): a hue band of five levels, darker within the band. The
// race models use the icon's paint.
engine::Color CarPaint(int level);

// Draws the icon of a car level (1 to 50).
engine::SpriteRef DrawCar(int level);
engine::SpriteRef DrawBox(int type);

}  // namespace grid_pictures
}  // namespace game
