#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace game {

// The race camera. It follows the player's car from behind and above, shows the speed-up
// effect for 1.5 s of real time on a boost (a boost while it shows is ignored), and plays the
// finish shot that leads to the mode's result, with the "Victory01" sound and the finish
// particles for 6 s.
class GameCameraFllow : public engine::Component {
  public:
    // Seconds from the finish shot's start to the result.
    static constexpr double kFinishShot = 3.5;
    // Where the camera sits relative to the car, and how it looks.
    static constexpr float kBack = 15, kHeight = 19, kSide = 9;

    static constexpr double kSpeedEffectSeconds = 1.5;
    static constexpr double kCongratulationSeconds = 6;

    // Scene values: the player car's node, the speed-up effect, the finish particles.
    engine::Ref<engine::GameObject> followTarget;
    engine::Ref<engine::GameObject> addSpeedEffect;
    engine::Ref<engine::GameObject> congratulationPs;

    // Readies the camera for a race or a revive: it jumps behind the car.
    void Init();
    // The boost's speed-up effect.
    void AddSpeedCam();
    // The finish shot; 3.5 s later the hub opens the result of the race's mode.
    void FinishCamAnim(const engine::Vector3& endPos);

    void LateUpdate() override;

    // Speed-up effects shown so far.
    int speedUps = 0;

  private:
    engine::Routine GameSuccess();
    engine::Routine SpeedEffect();
    engine::Routine CongratulationPs();
    bool speedShowing_ = false;
    void Place(float follow);
    bool finishing_ = false;
};

}  // namespace game
