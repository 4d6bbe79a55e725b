#pragma once

#include <string>

#include "engine/scene/Math.h"

namespace game::car_models {

constexpr int kCarCount = 50;

// The template path of a car level's race model, "Cars/carNN/carNN".
std::string PathOf(int level);
// The paint of a car level: that of its icon.
engine::Color PaintOf(int level);

// Registers the 50 race car models, built from boxes and cylinders: a body, a cabin, four
// wheels (`CarWheel`), the light holder "CarLight" with "Front1" and "Front2", tyre smoke, two
// skid-mark trail templates and a shadow blob. They get lower, longer and richer (stripes,
// spoiler, extra lights, bright rims) with the level. Layout, in the model's own frame (+Z
// forward): the box collider's object "Box" holds the body mesh "Body" (the part that leans
// and bounces), its bottom lies at y = 0.
void Register();

}  // namespace game::car_models
