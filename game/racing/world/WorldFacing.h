#pragma once

#include "engine/scene/Component.h"

namespace game {

// Keeps its object turned to one rotation in the world while it rides along on a moving,
// turning parent: a weather emitter on the race camera whose rain and snow fall the world's
// way whichever way the camera looks.
class WorldFacing : public engine::Component {
  public:
    // Scene value.
    engine::Quaternion rotation{1, 0, 0, 0};

    void LateUpdate() override { transform().setRotation(rotation); }
    void OnEnable() override { transform().setRotation(rotation); }
};

}  // namespace game
