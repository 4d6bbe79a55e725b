#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// The scene's directional light: it shines along its object's forward (+Z). The renderer uses
// the first active and enabled one.
class Light : public Component {
  public:
    Color color = {1, 0.957f, 0.839f, 1};
    float intensity = 1;
};

}  // namespace engine
