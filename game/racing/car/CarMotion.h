#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/physics/Physics.h"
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

class MapCreater;

// What every race car shares, whoever drives it: the one-button drift model of the physics step
// (motion state, yaw turn, speed, road snap, tilt limits; CarMotion.cpp), the set-up pieces
// (CarMotionSetup.cpp), the contacts with the road and what lies on it, pushes, the boost, the
// death timer and the finish slide (CarMotionContacts.cpp), and the car's look
// (CarMotionVisuals.cpp).
// The component sits on the car root, which also carries the rigid body and holds the car model
// as its first child.
//
// A driver derives from it and decides when to turn (the player's button in CarController, the
// opponent's corner reading in CarControllerAI); it supplies what a death, a push and the finish
// line mean for it, and the few numbers in which the cars differ (Traits).
class CarMotion : public engine::Component {
  public:
    // Degrees per physics step towards the asked heading while driving straight, per second.
    static constexpr float kStraightenRate = 20;
    // Seconds from standstill to full speed.
    static constexpr float kAccelerationTime = 0.6666667f;
    // Death timers: without road below, and after a contact began.
    static constexpr float kRoadGrace = 1.5f;
    static constexpr float kContactGrace = 2;
    static constexpr float kLowestContactHeight = -3.5f;
    // The boost raises the top speed to this many times the road's normal one.
    static constexpr float kBoostFactor = 1.5f;
    // A car resting on the finish marker may sink this far below height 0 and still finish.
    static constexpr float kFinishTolerance = 0.05f;
    // The speed step divides by the cosine of the pitch; below this it divides by this.
    static constexpr float kMinPitchCosine = 0.5f;
    // Finished skid marks kept on the road; older ones go first.
    static constexpr size_t kMaxSkidMarks = 48;
    // Ray against the road: from this high above the car, this far down.
    static constexpr float kRayLift = 1;
    static constexpr float kRayLength = 500;
    // Another car that touches this one pushes it this hard, without slowing it.
    static constexpr float kCarPush = 0.2f;
    // Name of the boost routine (several may run at once).
    static constexpr std::string_view kBoostRoutine = "EndDriftAddSpeed";

    CarItem carItem;
    engine::Ref<MapCreater> mapCreater;
    // Scene or template values.
    float turnTime = 0.25f;
    bool IsDirftModelRot = false;
    bool IsDriftOnRoadFace = true;

    bool isCanMove = false;
    engine::Vector3 curMoveDir{0};
    // Where the car last left its last contact, and where an AI race started it: the revive
    // placement reads both.
    engine::Vector3 lastLeavePos{0};
    engine::Vector3 originPos{0};
    engine::Ref<engine::Rigidbody> rigid;
    engine::Tween turnTweener;
    float curMoveSpeed = 0;
    float rotateSpeed = 150;
    float carContrl = 0;
    bool IsOnRoadFly = true;
    CarState carState = CarState::Move;
    // Colliders the car touches now.
    int roadNum = 0;
    std::vector<engine::Ref<CarWheel>> carWheels;
    bool isDie = false;
    bool isFinish = false;
    bool isStart = false;
    std::vector<engine::Ref<engine::ParticleSystem>> smokePs;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    float roadMaxSpeed = 0;
    float driftEndSpeed = 0;
    // 90 or 180: the heading of the road's last leg.
    float finishAngle = 0;
    GameModel gameModel = GameModel::normal;
    int rank = 0;
    float smokeSpeed = 0;
    engine::Ref<engine::GameObject> carFBXRoot;
    engine::Vector3 startRotate{0};
    engine::Ref<engine::GameObject> DriftTrailRoot;
    std::vector<engine::Ref<engine::TrailRenderer>> currentTrailRenderer;
    std::vector<engine::Ref<engine::GameObject>> needToDestoryTrailRenderers;
    bool canPlayDriftTail = false;
    // The last road snap found the road.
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
    // The motion step while driving.
    void FixedUpdate() override;
    // Landing, the count of touched colliders, the finish marker, obstacles, other cars and the
    // kill plane.
    void OnCollisionEnter(const engine::Collision& collision) override;
    // The last contact ended: the car takes off along its heading.
    void OnCollisionExit(const engine::Collision& collision) override;

    // Takes `model`, a new child of the car root, as the race car of `car`: first child at
    // local position zero; the body node, the model root and a new "DriftTrailRoot" under it.
    void TakeModel(const CarItem& car, engine::GameObject& model);

    // The motion of one physics step of `timedelta` seconds: the state's step, the speed step,
    // the road snap, the tilt limits and the death check, in that order.
    void CarDrift(float timedelta);
    // State change with its entry action; Finish, and the state the car is in, are refused.
    void SetState(CarState carstate);
    // The body's yaw turn towards `targetDir`; `fromDir` is not used.
    void StartCarTurn(const engine::Vector3& fromDir, const engine::Vector3& targetDir);
    // The drift rotation of the direction of travel (the x update uses the new z).
    static engine::Vector3 RotateByY2(const engine::Vector3& dir, float rad);
    // The same with the angle's cosine and sine (in double) worked out once for many turns.
    static engine::Vector3 RotateByY2(const engine::Vector3& dir, double cos, double sin);

    // The car finishes: it stops driving, then its driver's finish runs. Once only.
    void Finish();
    // Push-back away from `hitPoint` with strength `hitSpeed`; `reduce` slows the car too.
    virtual void GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce) = 0;
    // One tick of the death timer: true when the car is to die.
    bool JudgeDie(float dt);
    // The death check at the end of the motion step.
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

  protected:
    // The numbers and switches in which the cars differ in the shared motion and contacts.
    struct Traits {
        // An obstacle pushes only a car faster than `hinderSpeed`, with strength `hinderPush`,
        // and drops its speed to `speedAfterHit`.
        float hinderSpeed;
        float hinderPush;
        float speedAfterHit;
        // Added to the speed as the car leaves its last contact.
        float takeOffBonus;
        // The speed step lowers a car whose last road snap missed the road.
        bool sinksOffRoad;
        // A contact below kLowestContactHeight kills.
        bool lowContactKills;
        // The body's return leaves a running landing bounce alone (its tweens are stopped only
        // while it does not shake) and stops the model's running turn before turning it back.
        bool returnSparesBounce;
        // Seconds in which the boost pose turns the body square.
        float boostPoseTurn;
        // A puff of tyre smoke sets the systems' start speed (from smokeSpeed).
        bool puffSetsSmokeSpeed;
    };

    explicit CarMotion(const Traits& traits) : traits_(traits) {}

    // The car dies (death timer, kill plane, a contact too low): what that means is the
    // driver's; every death ends in Wreck.
    virtual void Die() = 0;
    // Whether a car on `other` pushes this one when they touch.
    virtual bool PushedBy(const engine::GameObject& other) const = 0;
    // The driver's part of the finish, once the car has stopped driving: its place in the race
    // and its slide.
    virtual void Finished() = 0;
    // The part of a contact's begin that every car shares, whatever it touched: it counts the
    // contact, lands when it touched nothing before, stops the body and restarts the contact
    // grace of the death timer.
    void CountContact();
    // A contact began while the car touched nothing: back on the road, it drifts on towards
    // the heading last asked for.
    virtual void Land();
    // A further death test at the end of a motion step in which the road timer spared the car.
    virtual void CheckStall(float /*dt*/) {}
    // The driver's show at the start of a boost, beside the car's own sound and pose.
    virtual void BoostEffects() {}

    // The shared tail of a turn asked for: the heading, a puff of smoke and, when a drift began,
    // its sound.
    void AskHeading(float heading);
    // The state's part of the motion step: heading, drift or flight.
    void StateStep(float dt);
    void CarMoveState(float dt);
    void CarDriftState(float dt);
    // Back to Move with the body returned once the drift has turned the car far enough.
    void EndDrift();
    void RotateCurDir(float dt);
    void CarFlyState(float dt);
    void UpdateSpeed(float dt);
    void DriftOnRoadFace();
    void SureRotation();

    // Set-up pieces. The drift tuning of the car row: turn rate and drift control.
    void TuneForCar();
    void GatherModelParts();
    // The reset that every set-up and respawn shares: no contacts, not moving, facing +X, alive,
    // wheels stopped, no skid marks, trails and smoke reset (`readSmokeSpeed` keeps the smoke's
    // start speed).
    void ResetOnRoad(bool readSmokeSpeed);
    void ResetPose();
    void ResetEffects(bool readSmokeSpeed);
    // The shared part of a start: moving along the heading, wheels turning at the top speed,
    // trails drawing.
    void Drive();
    // Destroys the finished skid marks left on the road.
    void DestroySkidMarks();

    // A trigger entered in the endless challenge: a coin or diamond in `object` is collected
    // into the run's totals, and the coin display is refreshed whatever the trigger is.
    void PickUp(engine::GameObject& object);
    // The push of a hit, away from `hitPoint`: zero for a hit at the car's own position.
    engine::Vector3 PushAway(const engine::Vector3& hitPoint, float strength) const;
    // Applies a push: the offset decays to zero over 1 s; `reduce` slows the car.
    void Shove(const engine::Vector3& offset, bool reduce);
    // Stops any running boost and starts it anew.
    void RestartBoost();
    engine::Routine EndDriftAddSpeed();
    engine::Routine StopSmokePS();
    // The end that every death shares: the car enters Die, stops driving, cuts its trails and its
    // object leaves the scene (which ends its routines, the boost among them).
    void Wreck();
    // The finish slide, along the last leg (FinishDirection): the car turns to face back over
    // 0.5 s (TurnAround); its body returns and it moves to `end` over 1 s (SlideTo), where it
    // stands with its wheels stopped and its trails cut, and `stood` runs. `linked` ties the
    // tweens to this component.
    engine::Vector3 FinishDirection() const;
    void TurnAround(bool linked);
    void SlideTo(const engine::Vector3& end, bool linked, const std::function<void()>& stood);

    // The ray down from just above `p` onto road.
    static bool RoadRay(const engine::Vector3& p, engine::RaycastHit& hit);
    // Whether a ray down from just above the car meets road (the road snap's answer when it
    // looked from where the car stands).
    bool RoadBelow() const;
    float Yaw() const;

    const Traits traits_;
    // What the road snap of the motion step in progress found below the car standing `at`.
    struct RoadSeen {
        bool known = false;
        bool found = false;
        engine::Vector3 at{0};
    };
    RoadSeen roadSeen_;
    // The boost routine has raised the top speed and not yet begun its return.
    bool boostRaised_ = false;
};

}  // namespace game
