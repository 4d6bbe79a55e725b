#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/racing/world/CameraFollowRig.h"

namespace game {

class CarController;

// The race camera. At every race start and revive it makes a new follow-camera rig
// (CameraFollowRig), which then moves the camera after the player's car; it shows the speed-up
// effect for 1.5 s of real time on a boost (a boost while it shows is ignored), and plays the
// finish shot that leads to the mode's result, with the "Victory01" sound and the finish
// particles for 6 s.
class GameCameraFllow : public engine::Component {
  public:
    // Seconds from the finish shot's start to the result.
    static constexpr double kFinishShot = 3.5;
    static constexpr float kSpeedEffectSeconds = 1.5f;
    static constexpr double kCongratulationSeconds = 6;
    // Where Init puts the camera before the rig takes over.
    static inline const engine::Vector3 kStartPosition{-20, 30, 10};
    static inline const engine::Vector3 kStartRotation{40, 110, 10};

    // Scene values: the player car's node, the rig template, the speed-up effect, the finish
    // particles.
    engine::Ref<engine::GameObject> followTarget;
    std::string rigTemplate{CameraFollowRig::kTemplate};
    engine::Ref<engine::GameObject> addSpeedEffect;
    engine::Ref<engine::GameObject> congratulationPs;

    // The car on followTarget, and the reusable speed-up sequence (both from the first frame).
    engine::Ref<CarController> car;
    engine::Sequence camSequence;
    // The rig of the current race.
    engine::Ref<engine::GameObject> rigInstance;

    // Builds the speed-up sequence, paused.
    void Start() override;

    // Readies the camera for a race or a revive: the old rig goes, a new one is made, the
    // camera is put at kStartPosition / kStartRotation and the rig takes it over (behind the
    // car at once, when the car is on the road).
    void Init();
    // The boost's speed-up effect: restarts the sequence unless it is playing; nothing before
    // the first frame.
    void AddSpeedCam();
    // The finish shot: the rig holds the camera while the car slides past; 3.5 s later the hub
    // opens the result of the race's mode.
    void FinishCamAnim(const engine::Vector3& endPos);

    // Speed-up effects shown so far.
    int speedUps = 0;

  private:
    engine::Routine GameSuccess();
    engine::Routine CongratulationPs();
    CameraFollowRig* Rig() const;
};

}  // namespace game
