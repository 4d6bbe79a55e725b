// The pieces of a race car's set-up that every driver shares: taking a model, the drift tuning,
// gathering the model's parts, the reset before a start and the start itself.
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/car/CarMotion.h"

namespace game {

void CarMotion::TakeModel(const CarItem& car, engine::GameObject& model) {
    model.transform().setLocalPosition({0, 0, 0});
    model.transform().SetAsFirstSibling();
    carItem = car;
    carFBXRoot = &model;
    carBox = nullptr;
    if (auto* box = model.GetComponentInChildren<engine::BoxCollider>(true)) {
        if (auto* mesh = box->gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
            carBox = &mesh->gameObject();
        }
    }
    DriftTrailRoot = &model.AddChild("DriftTrailRoot");
}

void CarMotion::TuneForCar() {
    rotateSpeed = 80 + 1.6f * carItem.ID;
    carContrl = 0.6f - 0.006f * carItem.ID;
}

void CarMotion::GatherModelParts() {
    carWheels.clear();
    smokePs.clear();
    trails.clear();
    for (CarWheel* w : gameObject().GetComponentsInChildren<CarWheel>())
        carWheels.emplace_back(w);
    for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        // The boost smoke has its own owner (the race lights, or the opponent's boost).
        if (ps->gameObject().name() == car_models::kBoostSmokeName) continue;
        smokePs.emplace_back(ps);
    }
    for (auto* tr : gameObject().GetComponentsInChildren<engine::TrailRenderer>()) {
        // Skid marks being drawn live under the model too; only the templates count.
        if (DriftTrailRoot && tr->transform().IsChildOf(DriftTrailRoot->transform())) continue;
        trails.emplace_back(tr);
    }
}

void CarMotion::ResetEffects(bool readSmokeSpeed) {
    for (auto& tr : trails) {
        if (!tr) continue;
        tr->gameObject().setLayer(0);
        tr->time = 0;
        tr->Clear();
        tr->setEnabled(false);
    }
    for (auto& ps : smokePs) {
        if (!ps) continue;
        ps->gameObject().setLayer(0);
        ps->duration = 0.5f;
        ps->startLifetime = 0.5f;
        if (readSmokeSpeed) smokeSpeed = ps->startSpeed;
    }
}

void CarMotion::ResetPose() {
    transform().setEulerAngles({0, 90, 0});
    isDie = isFinish = false;
    stateTargetAngle = Yaw();
    curMoveDir = transform().forward();
}

void CarMotion::ResetOnRoad(bool readSmokeSpeed) {
    roadNum = 0;
    isCanMove = false;
    ResetPose();
    StopWheels();
    canPlayDriftTail = false;
    ResetEffects(readSmokeSpeed);
}

void CarMotion::Drive() {
    isCanMove = true;
    curMoveDir = transform().forward();
    carState = CarState::Move;
    StartWheels();
    UpdateWheelSpeed(roadMaxSpeed);
    isStart = true;
    for (auto& tr : trails) {
        if (tr) tr->time = 0.3f;
    }
    canPlayDriftTail = true;
}

void CarMotion::DestroySkidMarks() {
    engine::Scene* s = scene();
    for (auto& mark : needToDestoryTrailRenderers) {
        if (engine::GameObject* o = mark.get(); o && s) s->Destroy(*o);
    }
    needToDestoryTrailRenderers.clear();
}

}  // namespace game
