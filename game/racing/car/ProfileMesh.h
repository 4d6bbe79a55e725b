#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Math.h"

namespace game::car_models {

// A car part seen from the side: a convex outline in the model's (z, y) plane, its corners in
// order either way round.
using Outline = std::vector<engine::Vector2>;

// The outline extruded across the car, `width` wide and centred on x = 0, with flat-shaded faces
// that face outwards: a body with a sloping bonnet, a cabin with raked windows.
std::shared_ptr<engine::Mesh> ExtrudeOutline(const Outline& outline, float width,
                                             const engine::Color& color);

// The outline with every edge moved `by` outwards (inwards when negative), corners where the
// moved edges meet: a window inset in its cabin, a stripe laid over its body.
Outline Inflate(const Outline& outline, float by);

}  // namespace game::car_models
