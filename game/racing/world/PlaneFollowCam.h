#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// Keeps its object 3 units below the ground under the camera, every physics step: the kill
// plane that catches a car leaving the road wherever the race goes.
class PlaneFollowCam : public engine::Component {
  public:
    static constexpr float kDepth = -3;

    // Scene value: the camera's object.
    engine::Ref<engine::GameObject> cam;

    void FixedUpdate() override;
};

}  // namespace game
