#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace game {

// Holds two animation curves for its scene (scene values: time in, value out, the form the
// lightning's flash curve takes); nothing in the game reads them.
class MyCurve : public engine::Component {
  public:
    std::function<float(float)> curve1;
    std::function<float(float)> curve2;
};

}  // namespace game
