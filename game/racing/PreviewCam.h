#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/data/CarItem.h"

namespace game {

// The holder of the garage preview car: its first child is the preview car root, whose first
// child is the current model.
class PreviewCam : public engine::Component {
  public:
    // Places a new car model in the showroom.
    virtual void Init(const CarItem& /*car*/, engine::GameObject& /*model*/) {}
    // Clears the effects of the previous model.
    virtual void ClearEffect() {}
};

}  // namespace game
