#include "game/racing/preview/PreviewAI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

// The showroom's wheels turn in steps of a sixth of a turn: less than half of the half turn
// after which a wheel's spoke bar looks the same again (a longer step would read as a turn
// backwards), so the spin still reads forwards, while the window's picture changes some 17 to
// 34 times a second (by the car's speed) rather than in every frame.
constexpr float kWheelStepDegrees = 60;

}  // namespace

// A car that never drives meets no obstacle and takes off at its own speed (0): as an opponent.
PreviewAI::PreviewAI()
    : CarMotion(Traits{.hinderSpeed = 0,
                       .hinderPush = 0,
                       .speedAfterHit = 0,
                       .takeOffBonus = 0,
                       .sinksOffRoad = false,
                       .lowContactKills = false,
                       // The look of the race car it shows.
                       .returnSparesBounce = false,
                       .boostPoseTurn = 0.2f,
                       .puffSetsSmokeSpeed = true}),
      CarLamps(static_cast<engine::Component&>(*this)) {}

void PreviewAI::GameReady() {
    if (!awoken_) {
        awoken_ = true;
        CarMotion::Awake();
    }
    gameObject().SetActive(true);
    transform().setPosition(startPos);
    // Free to land again (PreviewWindow lets the body go while the window shows).
    standing_ = false;
    SetState(CarState::Invalid);
    roadMaxSpeed = carItem.Speed;
    curMoveSpeed = 0;
    GatherModelParts();
    // No contacts, facing +X, alive, wheels stopped, trails and smoke reset.
    ResetOnRoad(false);
    CarStart();
}

void PreviewAI::CarStart() {
    carState = CarState::Move;
    StartWheels();
    UpdateWheelSpeed(roadMaxSpeed);
    for (auto& wheel : carWheels) {
        if (wheel) wheel->stepDegrees = kWheelStepDegrees;
    }
    for (auto& tr : trails) {
        if (tr) tr->time = 0.3f;
    }
    SetTrails(true);
}

void PreviewAI::SetTrails(bool on) {
    for (auto& tr : trails) {
        if (tr) tr->setEnabled(on);
    }
}

void PreviewAI::OnCollisionEnter(const engine::Collision& /*collision*/) {
    CountContact();
    if (standing_) return;
    // Landed: from here on the car stands, held still upright at its place. Left to the
    // solver, a resting body creeps by the rounding of every step, and the window would be
    // drawn anew in every frame for a picture no one can tell from the last.
    standing_ = true;
    if (engine::Rigidbody* body = rigid.get()) body->setIsKinematic(true);
    transform().setPosition(startPos);
    transform().setEulerAngles({0, Yaw(), 0});
}

void PreviewAI::OnCollisionExit(const engine::Collision& collision) {
    // A held body no longer touches the floor as the solver sees it; it stands there still.
    if (standing_) return;
    CarMotion::OnCollisionExit(collision);
}

void PreviewAI::Land() {
    turnTweener.Kill();
    SetState(stateTargetAngle == 180 ? CarState::DriftLeft : CarState::DriftRight);
    SetTrails(true);
}

void PreviewAI::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("赛车触发器：" + other.gameObject().name());
    if (gameModel == GameModel::Infinite) PickUp(other.gameObject());
}

}  // namespace game
