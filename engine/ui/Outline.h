#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Asks the renderer to draw the graphic of its object again around itself, in a colour, offset
// by the distance in each direction (white texts on coloured ground get a dark one).
class Outline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};

}  // namespace engine
