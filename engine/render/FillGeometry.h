#pragma once

#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// The part of a picture a filled image shows, as triangles (three points each) in the unit
// square of the picture: (0, 0) lower left, (1, 1) upper right.
// - Horizontal: origin 0 fills from the left, 1 from the right.
// - Vertical: origin 0 from the bottom, 1 from the top.
// - Radial90: about a corner, origin 0 lower left, 1 upper left, 2 upper right, 3 lower right.
// - Radial180: about the middle of an edge, origin 0 bottom, 1 left, 2 top, 3 right.
// - Radial360: about the centre, starting downwards (origin 0), right (1), up (2) or left (3).
// Radial fills sweep clockwise or counter-clockwise from their start, `amount` (0..1) of the
// whole turn they can make.
enum class FillShape { Horizontal, Vertical, Radial90, Radial180, Radial360 };
std::vector<Vector2> FillTriangles(FillShape shape, int origin, float amount, bool clockwise);

}  // namespace engine
