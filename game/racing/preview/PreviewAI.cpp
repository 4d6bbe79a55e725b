#include "game/racing/preview/PreviewAI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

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
