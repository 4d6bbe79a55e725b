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

// The side view of a car icon, in the icon's pixels (x from the left, y down): the body runs
// from its flat tail at kCarTail to its nose at kCarNose, the wheels' axles lie on the row
// kCarGround at kCarRearAxle and kCarFrontAxle. The race models take their proportions from it.
constexpr float kCarTail = 14, kCarNose = 226, kCarGround = 128;
constexpr float kCarRearAxle = 64, kCarFrontAxle = 176, kCarWheelRadius = 21;

// The outline of a car of a level, in pixels. Every level is lower, with a longer bonnet and a
// more raked cabin, than the one before it; the first levels differ most.
struct CarShape {
    float bodyHeight, cabinHeight;  // above kCarGround, and above the body
    float cabinRear, cabinFront;    // the cabin's foot, from the left
    float rearRake, frontRake;      // how far its roof is set in from its foot
    float noseRun, noseDrop;        // the bonnet's slope down to the nose
    float sleek;                    // 0 for the first level up to 1 for the last, as they go
};
CarShape CarShapeOf(int level);

// Draws the icon of a car level (1 to 50).
engine::SpriteRef DrawCar(int level);
// Draws the picture of a gift box type (1 to 9).
engine::SpriteRef DrawBox(int type);

}  // namespace grid_pictures
}  // namespace game
