#include "game/racing/preview/PreviewAI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void PreviewAI::Awake() {}

void PreviewAI::Start() {
    if (engine::Rigidbody* body = rigid.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeRotationY);
        body->setCenterOfMass({0, 0.3f, 0.25f});
    }
    stateTargetAngle = Yaw();
}

void PreviewAI::GameReady() {
    if (!awoken_) {
        awoken_ = true;
        rigid = gameObject().GetComponent<engine::Rigidbody>();
        IsOnRoadFly = IsDriftOnRoadFace;
    }
    gameObject().SetActive(true);
    transform().setPosition(startPos);
    transform().setEulerAngles({0, 90, 0});
    SetState(CarState::Invalid);
    roadMaxSpeed = carItem.Speed;
    roadNum = 0;
    curMoveSpeed = 0;
    isFinish = false;
    isDie = false;
    stateTargetAngle = Yaw();
    GatherModelParts();
    StopWheels();
    ResetEffects(false);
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
    IsOnRoadFly = true;
    if (roadNum <= 0) {
        turnTweener.Kill();
        SetState(stateTargetAngle == 180 ? CarState::DriftLeft : CarState::DriftRight);
        SetTrails(true);
    }
    roadNum += 1;
    if (engine::Rigidbody* body = rigid.get()) body->setVelocity({0, 0, 0});
    dieWaitTime = kContactGrace;
}

void PreviewAI::OnCollisionExit(const engine::Collision& /*collision*/) {
    roadNum -= 1;
    if (roadNum > 0) return;
    roadNum = 0;
    turnTweener.Kill();
    if (carState != CarState::Die && !isFinish) {
        SetState(CarState::Fly);
        lastLeavePos = transform().position();
    }
    if (engine::Rigidbody* body = rigid.get())
        body->setVelocity(transform().forward() * curMoveSpeed);
    SetTrails(false);
}

void PreviewAI::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("赛车触发器：" + other.gameObject().name());
    if (gameModel == GameModel::Infinite) PickUp(other.gameObject());
}

}  // namespace game
