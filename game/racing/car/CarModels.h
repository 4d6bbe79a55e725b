#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"

namespace game::car_models {

constexpr int kCarCount = 50;
// The boost smoke's systems under the light holder; the drift's tyre smoke is the car's other
// particle system.
constexpr const char* kBoostSmokeName = "BoostSmoke";

// The template path of a car level's race model, "Cars/carNN/carNN".
std::string PathOf(int level);
// The paint of a car level: that of its icon.
engine::Color PaintOf(int level);

// Registers the 50 race car models, each its icon ("Car/" + level) in three dimensions: the
// icon's side outline extruded (a body with a flat tail and a sloping bonnet, a cabin with raked
// windows) in the icon's paint, four wheels (`CarWheel`), the light holder "CarLight" with
// "Front1", "Front2" and the boost smoke at the two exhausts, tyre smoke, two skid-mark trail
// templates and a shadow blob. As the icons, they get lower and sleeker with the level, the
// first levels most; richer ones add stripes, a spoiler, extra lights and bright rims. Layout,
// in the model's own frame (+Z forward): the object "Box", marked by a switched-off box
// collider, holds the body mesh "Body" (the part that leans and bounces), which rests at the
// model's origin; the wheels touch y = 0.
void Register();

// The colliders of a race car's root, which stay square to the car's heading while the model
// swings in a drift: a box for the body against walls and obstacles, standing clear of the
// road, and a capsule along the car's length that touches the road (a flat box bottom sliding
// over the seam of two road pieces catches on the next piece's edge and stops the car).
void AddCarColliders(engine::GameObject& root);

}  // namespace game::car_models
