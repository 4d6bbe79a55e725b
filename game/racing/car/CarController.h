#pragma once

#include <string_view>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/data/CarItem.h"
#include "game/core/data/GameModel.h"
#include "game/racing/car/CarState.h"
#include "game/racing/car/CarWheel.h"

namespace game {

class CarChallengeControl;
class GameCameraFllow;
class MapCreater;
class roadData;

// The player's race car: the component on the car root (named so that it contains
// "CarParent"), which also carries the car's rigid body and holds the model of the chosen car as
// its first child. The car drives forward by itself on a road of legs along +X and -Z; the one
// button held turns it towards -Z, released back towards +X. The body swings to the new heading
// at once while the direction of travel follows at a rate that depends on the car (a drift).
//
// Motion runs in the physics step (CarDrift), the button is read every frame, contacts and
// triggers come from the physics world. The car's look (lean, skid marks, smoke, wheels) is in
// CarControllerVisuals.cpp, contacts, boosts, death and finish in CarControllerContacts.cpp.
class CarController : public engine::Component {
  public:
    // Degrees per physics step towards the asked heading while driving straight, per second.
    static constexpr float kStraightenRate = 20;
    // Seconds from standstill to full speed.
    static constexpr float kAccelerationTime = 0.6666667f;
    // Death timers: without road below, and after a contact began.
    static constexpr float kRoadGrace = 1.5f;
    static constexpr float kContactGrace = 2;
    static constexpr float kLowestContactHeight = -3.5f;
    static constexpr float kTakeOffBonus = 2.05f;
    static constexpr float kBoostFactor = 1.5f;
    static constexpr float kStartBoostWindow = 0.5f;
    static constexpr float kFinishSlide = 7;
    // A car resting on the finish marker may sink this far below height 0 and still finish.
    static constexpr float kFinishTolerance = 0.05f;
    // The speed step divides by the cosine of the pitch; below this it divides by this.
    static constexpr float kMinPitchCosine = 0.5f;
    // Finished skid marks kept on the road; older ones go first.
    static constexpr size_t kMaxSkidMarks = 48;
    // Ray against the road: from this high above the car, this far down.
    static constexpr float kRayLift = 1;
    static constexpr float kRayLength = 500;

    CarItem carItem;
    // Scene values.
    engine::Ref<MapCreater> mapCreater;
    engine::Ref<CarChallengeControl> carChallenge;
    engine::Ref<engine::GameObject> heartTrans;
    float turnTime = 0.25f;
    bool IsDirftModelRot = false;
    bool IsDriftOnRoadFace = true;

    engine::Ref<GameCameraFllow> gameCamFollow;
    bool isCanMove = false;
    engine::Vector3 curMoveDir{0};
    engine::Vector3 lastLeavePos{0};
    engine::Vector3 originPos{0};
    engine::Ref<engine::Rigidbody> rigid;
    engine::Tween turnTweener;
    float curMoveSpeed = 0;
    float rotateSpeed = 150;
    float carContrl = 0;
    bool IsOnRoadFly = true;
    CarState carState = CarState::Move;
    int roadNum = 0;
    std::vector<engine::Ref<CarWheel>> carWheels;
    bool isDie = false;
    bool isFinish = false;
    bool isStart = false;
    std::vector<engine::Ref<engine::ParticleSystem>> smokePs;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    float roadMaxSpeed = 0;
    float driftEndSpeed = 0;
    float finishAngle = 0;
    int continueTimes = 2;
    GameModel gameModel = GameModel::normal;
    int rank = 0;
    float smokeSpeed = 0;
    engine::Ref<engine::GameObject> carFBXRoot;
    engine::Vector3 startRotate{0};
    engine::Ref<engine::GameObject> DriftTrailRoot;
    std::vector<engine::Ref<engine::TrailRenderer>> currentTrailRenderer;
    std::vector<engine::Ref<engine::GameObject>> needToDestoryTrailRenderers;
    bool canPlayDriftTail = false;
    bool isready = false;
    bool canSuperStart = false;
    bool IsOnRoad = false;
    float angleTarget = 0;
    float stateTargetAngle = 90;
    engine::Vector3 stateAngle{0};
    engine::Vector3 flyAngle{0};
    engine::Tween reduceSpeed;
    engine::Vector3 hitOffset{0};
    float dieWaitTime = kRoadGrace;
    engine::Ref<engine::GameObject> carBox;
    bool isShaking = false;

    // Engine steps.
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Takes `model`, a new child of the car root, as the race car of `car`: first child at
    // local position zero; the body node, the model root and a new "DriftTrailRoot" under it.
    void TakeModel(const CarItem& car, engine::GameObject& model);

    // Race set-up: readies the car, placed at the start, for a level race (normal) or a race
    // against AI cars (Multiplayer).
    void GameReady(GameModel gamemodel);
    // Readies the car for the endless challenge; `roaddata` is the first unit's road row.
    void InfiniteGameReady(const roadData& roaddata);
    // The car starts driving (end of the countdown, end of a revive).
    void CarStart();
    // Resets the car that race set-up has put back on the road at a revive point.
    void ContinueGame();

    // The button's two edges, as the input step handles them; false when the car did not take
    // it (before the start, after the end).
    bool OnPress();
    bool OnRelease();

    // The motion of one physics step of `timedelta` seconds.
    void CarDrift(float timedelta);
    void SetState(CarState carstate);
    // The body's yaw turn towards `targetDir`; `fromDir` is not used.
    void StartCarTurn(const engine::Vector3& fromDir, const engine::Vector3& targetDir);
    // The drift rotation of the direction of travel (the x update uses the new z).
    static engine::Vector3 RotateByY2(const engine::Vector3& dir, float rad);

    // Contacts, death and finish.
    void GameOver();
    void Finish();
    void GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce);
    // One tick of the death timer: true when the car is to die.
    bool JudgeDie(float dt);
    void CheckDie(float dt);

    // Look: smoke, skid marks, wheels, body lean.
    void PlaySmokePS(bool isAddSpeed);
    void PlayDriftTrail();
    void StopDriftTrail();
    void PlayTrail();
    void StopTrail();
    void StartWheels();
    void StopWheels();
    void UpdateWheelSpeed(float speed);
    void CarBoxOffset(bool isRight);
    void CarBoxGetBack(bool imedly);
    void CarBoxReachGround();
    void CarBoxAddSpeed();

    // Name of the boost routine (several may run at once).
    static constexpr std::string_view kBoostRoutine = "EndDriftAddSpeed";

  protected:
    // The opponent's driver (CarControllerAI) drives with the same motion model.
    void AskHeading(float heading);
    // The state's part of the motion step: heading, drift or flight.
    void StateStep(float dt);
    void CarMoveState(float dt);
    void CarDriftState(float dt);
    void RotateCurDir(float dt);
    void CarFlyState(float dt);
    void UpdateSpeed(float dt);
    void DriftOnRoadFace();
    void SureRotation();
    // The shared reset of GameReady, InfiniteGameReady and ContinueGame: pose, flags, effects.
    void ResetPose();
    void GatherModelParts();
    void ResetEffects(bool readSmokeSpeed);
    void InitHeadLights(bool revive);
    void Resurrection();
    void FinishAnim();
    engine::Routine EndDriftAddSpeed();
    engine::Routine StopSmokePS();
    bool RoadBelow() const;
    float Yaw() const;

    // The boost routine has raised the top speed and not yet begun its return.
    bool boostRaised_ = false;
};

}  // namespace game
