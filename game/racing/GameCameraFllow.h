#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace game {

// The race camera. It follows the player's car from behind and above, and plays the finish
// shot that leads to the mode's result. The follow rig, the speed-up effect and the finish
// particles come with the race camera's own work.
class GameCameraFllow : public engine::Component {
  public:
    // Seconds from the finish shot's start to the result.
    static constexpr double kFinishShot = 3.5;
    // Where the camera sits relative to the car, and how it looks.
    static constexpr float kBack = 15, kHeight = 19, kSide = 9;

    // Scene value: the player car's node.
    engine::Ref<engine::GameObject> followTarget;

    // Readies the camera for a race or a revive: it jumps behind the car.
    void Init();
    // The boost's speed-up effect.
    void AddSpeedCam();
    // The finish shot; 3.5 s later the hub opens the result of the race's mode.
    void FinishCamAnim(const engine::Vector3& endPos);

    void LateUpdate() override;

    int speedUps = 0;

  private:
    engine::Routine GameSuccess();
    void Place(float follow);
    bool finishing_ = false;
};

}  // namespace game
