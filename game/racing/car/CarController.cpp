#include "game/racing/car/CarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/grid/SlotManager.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

constexpr float kPi = 3.1415927f;
const engine::Vector3 kTowardsMinusZ{0, 0, -1};
const engine::Vector3 kTowardsPlusX{1, 0, 0};

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

void PlayOnCar(engine::GameObject& car, std::string_view clip) {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundGO(car, clip, 1);
}

}  // namespace

float CarController::Yaw() const {
    return transform().eulerAngles().y;
}

bool CarController::RoadBelow() const {
    const engine::Vector3 p = transform().position();
    engine::RaycastHit hit;
    return engine::Physics::Raycast({p.x, p.y + kRayLift, p.z}, {0, -1, 0}, hit, kRayLength,
                                    engine::LayerMask::GetMask({"Road"}));
}

void CarController::Awake() {
    rigid = gameObject().GetComponent<engine::Rigidbody>();
    if (CarChallengeControl* lights = carChallenge.get()) {
        gameCamFollow = lights->gameObject().GetComponent<GameCameraFllow>();
    }
    IsOnRoadFly = IsDriftOnRoadFace;
}

void CarController::Start() {
    curMoveDir = transform().forward();
    if (engine::Rigidbody* body = rigid.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeRotationY);
        body->setCenterOfMass({0, 0.3f, 0.25f});
    }
    stateTargetAngle = Yaw();
}

void CarController::OnDisable() {
    roadNum = 0;
}

// ---- Input -------------------------------------------------------------------------------

void CarController::Update() {
    using engine::Input;
    using engine::KeyCode;
    const bool press = Input::GetKeyDown(KeyCode::Space) || Input::GetMouseButtonDown(0);
    const bool release = Input::GetKeyUp(KeyCode::Space) || Input::GetMouseButtonUp(0);
    // A press or release that the car does not take (before the start, after the end) ends
    // the frame's input there.
    if (press && !OnPress()) return;
    if (release && !OnRelease()) return;
    if (gameModel == GameModel::Multiplayer) {
        if (engine::GameObject* heart = heartTrans.get(); heart && heart->activeInHierarchy()) {
            heart->transform().setPosition(transform().position() + 2.0f * transform().up());
        }
    }
}

// What a press and a release share once the state is set: the asked heading, a puff of smoke
// and, when a drift began, its sound.
void CarController::AskHeading(float heading) {
    stateTargetAngle = heading;
    angleTarget = 180 - Yaw();
    PlaySmokePS(false);
    if (carState == CarState::DriftLeft || carState == CarState::DriftRight) {
        PlayOnCar(gameObject(), "Drift01");
    }
}

bool CarController::OnPress() {
    if (!isStart) {
        if (isready) {
            StartWheels();
            PlaySmokePS(false);
        }
        return false;
    }
    if (carState == CarState::Die || carState == CarState::Finish) return false;
    if (carState == CarState::Fly) {
        StartCarTurn(transform().forward(), kTowardsMinusZ);
    } else {
        SetState(CarState::DriftLeft);
        CarBoxOffset(true);
    }
    AskHeading(180);
    return true;
}

bool CarController::OnRelease() {
    if (!isStart) {
        if (isready) StopWheels();
        return false;
    }
    if (carState == CarState::Die || carState == CarState::Finish) return false;
    if (canSuperStart) StartCoroutine(std::string(kBoostRoutine), EndDriftAddSpeed());
    if (carState == CarState::Fly) {
        StartCarTurn(transform().forward(), kTowardsPlusX);
    } else {
        SetState(CarState::DriftRight);
        CarBoxOffset(false);
    }
    AskHeading(90);
    return true;
}

// ---- States and the yaw turn ---------------------------------------------------------------

void CarController::SetState(CarState carstate) {
    if (carstate == CarState::Finish || carstate == carState) return;
    if ((carState == CarState::DriftLeft || carState == CarState::DriftRight) &&
        turnTweener.IsActive()) {
        turnTweener.Kill();
    }
    carState = carstate;
    switch (carstate) {
        case CarState::Invalid:
            curMoveSpeed = 0;
            break;
        case CarState::DriftLeft:
            StartCarTurn(transform().forward(), kTowardsMinusZ);
            break;
        case CarState::DriftRight:
            StartCarTurn(transform().forward(), kTowardsPlusX);
            break;
        case CarState::Fly:
            curMoveDir.y = 0;
            break;
        case CarState::Die:
            isCanMove = false;
            break;
        default:
            break;
    }
}

void CarController::StartCarTurn(const engine::Vector3& /*fromDir*/,
                                 const engine::Vector3& targetDir) {
    turnTweener.Kill();
    const float from = Yaw();
    const float to = MyExtension::ForwardToAngle(targetDir).y;
    if (to == from) return;
    engine::Ref<CarController> self(this);
    turnTweener = engine::Tween::Value(from, to, turnTime,
                                       [self](float yaw) {
                                           CarController* car = self.get();
                                           if (!car || car->carState == CarState::Finish) return;
                                           engine::Transform& t = car->transform();
                                           t.setEulerAngles({t.eulerAngles().x, yaw, 0});
                                       })
                      .SetEase(engine::Ease::OutBack, 1.7f)
                      .SetLink(*this);
}

// ---- The physics step ------------------------------------------------------------------------

void CarController::FixedUpdate() {
    if (isStart) CarDrift(engine::Time::fixedDeltaTime());
}

void CarController::StateStep(float dt) {
    switch (carState) {
        case CarState::Move:
            CarMoveState(dt);
            break;
        case CarState::DriftLeft:
        case CarState::DriftRight:
            CarDriftState(dt);
            break;
        case CarState::Fly:
            CarFlyState(dt);
            break;
        default:
            break;
    }
}

void CarController::CarDrift(float dt) {
    StateStep(dt);
    UpdateSpeed(dt);
    DriftOnRoadFace();
    SureRotation();
    CheckDie(dt);
}

void CarController::CarMoveState(float dt) {
    engine::Transform& t = transform();
    curMoveDir = t.forward();
    engine::Vector3 angles = t.eulerAngles();
    if (angles.y != stateTargetAngle) {
        const float step = kStraightenRate * dt;
        const float delta = stateTargetAngle - angles.y;
        angles.y =
            std::abs(delta) <= step ? stateTargetAngle : angles.y + std::copysign(step, delta);
        t.setEulerAngles(angles);
    }
    if (curMoveSpeed < roadMaxSpeed) curMoveSpeed += roadMaxSpeed / kAccelerationTime * dt;
    if (curMoveSpeed > roadMaxSpeed) curMoveSpeed = roadMaxSpeed;
}

engine::Vector3 CarController::RotateByY2(const engine::Vector3& dir, float rad) {
    const double c = std::cos(static_cast<double>(rad));
    const double n = std::sin(static_cast<double>(rad));
    engine::Vector3 out = dir;
    out.z = static_cast<float>(dir.z * c - dir.x * n);
    out.x = static_cast<float>(dir.x * c + out.z * n);
    return out;
}

void CarController::CarDriftState(float dt) {
    if (curMoveSpeed == 0) {
        carState = CarState::Move;
        return;
    }
    const float s = carState == CarState::DriftLeft ? 1.0f : -1.0f;
    const float rad = curMoveSpeed * dt * s / (curMoveSpeed * carContrl);
    if (IsDirftModelRot) {
        RotateCurDir(dt);
        return;
    }
    curMoveDir = RotateByY2(curMoveDir, rad);
    const bool ended = carState == CarState::DriftLeft ? curMoveDir.x <= 0 : curMoveDir.z >= 0;
    if (ended) {
        carState = CarState::Move;
        CarBoxGetBack(false);
    }
}

void CarController::RotateCurDir(float dt) {
    if (carState == CarState::DriftLeft) {
        angleTarget -= rotateSpeed * dt;
        if (angleTarget <= 0) {
            angleTarget = 0;
            carState = CarState::Move;
        }
    } else {
        angleTarget += rotateSpeed * dt;
        if (angleTarget >= 90) {
            angleTarget = 90;
            carState = CarState::Move;
        }
    }
    const double rad = angleTarget * 3.141592653589793 / 180.0;
    curMoveDir.x = static_cast<float>(std::sin(rad));
    curMoveDir.z = static_cast<float>(-std::cos(rad));
}

void CarController::CarFlyState(float dt) {
    engine::Transform& t = transform();
    flyAngle = MyExtension::ClampAngle180(t.eulerAngles());
    const float p = flyAngle.x;
    if (p < 0) {
        const float rate = Clamp(p / 60 * -100, 30, 450);
        const float lowered = Clamp(p + rate * dt, -60, 25);
        const engine::Vector3 now = t.eulerAngles();
        t.setEulerAngles({lowered, now.y, now.z});
    }
    flyAngle.z = 0;
    if (IsDriftOnRoadFace) {
        const float pitch = Clamp(flyAngle.x, -60, 5);
        t.setEulerAngles({pitch, t.eulerAngles().y, 0});
    }
}

void CarController::UpdateSpeed(float dt) {
    if (!isCanMove || carState == CarState::Fly || carState == CarState::Finish) return;
    const float pitch = transform().eulerAngles().x;
    // A steep pitch would multiply the step many times over; the divisor is bounded.
    const float k = std::max(std::cos(pitch * kPi / 180), kMinPitchCosine);
    if (engine::Rigidbody* body = rigid.get()) body->setVelocity({0, 0, 0});
    if (!IsOnRoad) curMoveDir.y = -0.2f;
    transform().Translate((curMoveDir + hitOffset) * curMoveSpeed * dt / k, true);
}

void CarController::DriftOnRoadFace() {
    if (!isCanMove || !IsDriftOnRoadFace || !IsOnRoadFly) return;
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast({p.x, p.y + kRayLift, p.z}, {0, -1, 0}, hit, kRayLength,
                                 engine::LayerMask::GetMask({"Road"}))) {
        t.setPosition({p.x, hit.point.y, p.z});
        IsOnRoad = true;
    } else {
        IsOnRoad = false;
        IsOnRoadFly = false;
    }
}

void CarController::SureRotation() {
    engine::Transform& t = transform();
    const engine::Vector3 a = MyExtension::ClampAngle180(t.eulerAngles());
    // ClampAngle180 has no lower bound; angles come in 0..360, so -180..180 results.
    const float p = a.x, r = a.z;
    const float dx = p > 40 ? 40 - p : (p < -85 ? -85 - p : 0);
    const float dz = r > 45 ? 45 - r : (r < -45 ? -45 - r : 0);
    if (dx != 0 || dz != 0) t.Rotate({dx, 0, dz});
}

// ---- Set-up ----

void CarController::TakeModel(const CarItem& car, engine::GameObject& model) {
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

void CarController::GatherModelParts() {
    carWheels.clear();
    smokePs.clear();
    trails.clear();
    for (CarWheel* w : gameObject().GetComponentsInChildren<CarWheel>())
        carWheels.emplace_back(w);
    for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        // The boost smoke belongs to the weather and lights control.
        if (ps->gameObject().name() == car_models::kBoostSmokeName) continue;
        smokePs.emplace_back(ps);
    }
    for (auto* tr : gameObject().GetComponentsInChildren<engine::TrailRenderer>()) {
        // Skid marks being drawn live under the model too; only the templates count.
        if (DriftTrailRoot && tr->transform().IsChildOf(DriftTrailRoot->transform())) continue;
        trails.emplace_back(tr);
    }
}

void CarController::ResetEffects(bool readSmokeSpeed) {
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

void CarController::InitHeadLights(bool revive) {
    engine::Transform& root = transform();
    if (root.childCount() == 0) return;
    engine::Transform* light = root.GetChild(0)->Find("CarLight");
    if (!light) return;
    if (CarChallengeControl* lights = carChallenge.get())
        lights->InitLight(light->gameObject(), revive);
}

void CarController::ResetPose() {
    transform().setEulerAngles({0, 90, 0});
    isDie = isFinish = false;
    stateTargetAngle = Yaw();
    curMoveDir = transform().forward();
}

void CarController::GameReady(GameModel gamemodel) {
    isready = true;
    for (auto& mark : needToDestoryTrailRenderers) {
        if (engine::GameObject* o = mark.get(); o && scene()) scene()->Destroy(*o);
    }
    needToDestoryTrailRenderers.clear();
    gameModel = gamemodel;
    if (engine::GameObject* heart = heartTrans.get()) {
        heart->SetActive(gamemodel == GameModel::Multiplayer);
    }
    SetState(CarState::Invalid);
    rotateSpeed = 80 + 1.6f * carItem.ID;
    carContrl = 0.6f - 0.006f * carItem.ID;

    const int roadId = gamemodel == GameModel::normal
                           ? (GameData::Instance() ? GameData::Instance()->currentLevelID : 1)
                           : (GameData::Instance() ? GameData::Instance()->currentMultLevelID : 1);
    const roadData* row = Table<roadData>::Find(roadId);
    if (!row) {
        engine::Log::Error("GameReady: no road row " + std::to_string(roadId));
        return;
    }
    engine::Log::Info(std::to_string(roadId) + "++++" + std::to_string(row->speedmax));
    const float top = gamemodel == GameModel::normal ? row->speedmax : carItem.Speed;
    roadMaxSpeed = driftEndSpeed = top;
    curMoveSpeed = 0;
    roadNum = 0;
    isCanMove = false;
    ResetPose();
    GatherModelParts();
    StopWheels();
    canPlayDriftTail = false;
    ResetEffects(true);
    InitHeadLights(false);
}

void CarController::InfiniteGameReady(const roadData& roaddata) {
    gameModel = GameModel::Infinite;
    if (MapCreater* map = mapCreater.get()) map->isCrown = false;
    SetState(CarState::Invalid);
    if (SlotManager* tables = SlotManager::Instance()) {
        const CarItem row = tables->GetCarItemById(carItem.ID);
        curMoveSpeed = row.Speed;
        engine::Log::Info("控制性--------：" + std::to_string(row.driftcontrol));
    }
    rotateSpeed = 80 + 1.6f * carItem.ID;
    carContrl = 0.6f - 0.006f * carItem.ID;
    engine::Log::Info(std::to_string(roaddata.speedmax));
    roadMaxSpeed = driftEndSpeed = roaddata.speedmax;
    curMoveSpeed = Clamp(curMoveSpeed, 0, roaddata.speedmax);
    isCanMove = false;
    roadNum = 0;
    ResetPose();
    GatherModelParts();
    StopWheels();
    canPlayDriftTail = false;
    ResetEffects(false);
    InitHeadLights(false);
}

void CarController::CarStart() {
    canSuperStart = true;
    engine::Ref<CarController> self(this);
    TimerManager::AddDelayTimer("CanSuperStart" + std::to_string(gameObject().GetInstanceID()),
                                kStartBoostWindow,
                                TimerManagerHandler(*this, [self](const TimerArgs&) {
                                    if (CarController* car = self.get()) car->canSuperStart = false;
                                }));
    isCanMove = true;
    curMoveDir = transform().forward();
    carState = CarState::Move;
    StartWheels();
    UpdateWheelSpeed(roadMaxSpeed);
    isStart = true;
    if (MapCreater* map = mapCreater.get()) map->isCrown = gameModel == GameModel::Multiplayer;
    if (engine::GameObject* heart = heartTrans.get()) {
        heart->SetActive(gameModel == GameModel::Multiplayer);
    }
    if (SoundControl* sound = SoundControl::Instance(); sound && !sound->IsBGPlaying()) {
        sound->PlaySoundBG("Car1", 1);
    }
    for (auto& tr : trails) {
        if (tr) tr->time = 0.3f;
    }
    canPlayDriftTail = true;
}

void CarController::ContinueGame() {
    SetState(CarState::Invalid);
    roadNum = 0;
    curMoveSpeed = 0;
    isCanMove = false;
    ResetPose();
    stateTargetAngle = 90;
    canPlayDriftTail = false;
    StopWheels();
    ResetEffects(false);
    InitHeadLights(true);
}

}  // namespace game
