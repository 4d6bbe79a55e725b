#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/data/CarItem.h"

namespace game {

// The player's race car on the car root; here only what the race hub sets when it builds the
// car model.
class CarController : public engine::Component {
  public:
    CarItem carItem;
    // The model's root node, the car root's first child.
    engine::Ref<engine::GameObject> carFBXRoot;
    engine::Ref<engine::GameObject> DriftTrailRoot;
    // The model's local rotation angles when it was made, in degrees.
    engine::Vector3 startRotate;
};

}  // namespace game
