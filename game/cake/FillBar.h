#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/ui/Image.h"

namespace game::cake {

// The mini-game's bars: a light rounded track "<name>Back" with a rounded fill "<name>" inside
// that grows from the left. The fill is a sliced picture whose width follows the amount, so its
// round ends stay round at every amount (a filled image would cut the rounded picture into a
// wedge). Returns the fill, empty.
engine::Image& RoundedBar(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 at, engine::Color color);

// Sets a RoundedBar's fill to `amount` (clamped to 0..1, kept as the image's fillAmount): its
// width is the track's inner width times the amount, never shorter than its round ends; at 0
// it is not drawn.
void SetBarFill(engine::Image& fill, float amount);

}  // namespace game::cake
