#include "game/racing/ai/CarControllerAI.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/TrackMarkers.h"

namespace game {
namespace {

const engine::Vector3 kTowardsMinusZ{0, 0, -1};
const engine::Vector3 kTowardsPlusX{1, 0, 0};
constexpr float kLabelHeight = 4;
constexpr float kLightPush = 0.2f, kHinderPush = 2;

int CurrentLevel() {
    GameData* profile = GameData::Instance();
    return profile ? profile->currentLevelID : 1;
}

bool Drifting(CarState s) {
    return s == CarState::DriftLeft || s == CarState::DriftRight;
}

}  // namespace

// ---- Pure rules ------------------------------------------------------------------------------

float CarControllerAI::SkillValue(char16_t letter, float current) {
    switch (letter) {
        case u'S':
            return 95.25f;
        case u'A':
            return 81;
        case u'B':
            return 64;
        case u'C':
            return 49;
        case u'D':
            return 36;
        default:
            return current;
    }
}

float CarControllerAI::SafeFactor(int carId) {
    return 0.56f - 0.0057142857f * static_cast<float>(carId - 1);
}

float CarControllerAI::HandicappedSpeed(float speed, int level) {
    if (level > kHandicapUntilLevel) return speed;
    return speed * 0.7f + static_cast<float>(level) * 0.02f;
}

float CarControllerAI::DriftError(float q, float y, float half) {
    if (q <= y) return y > 0 ? q / y * half : 0;
    return half + half * (q - y) / (100 - y);
}

// ---- Engine steps ----------------------------------------------------------------------------

void CarControllerAI::Awake() {
    rigid = gameObject().GetComponent<engine::Rigidbody>();
    IsOnRoadFly = IsDriftOnRoadFace;
}

void CarControllerAI::Start() {
    curMoveDir = transform().forward();
    if (engine::Rigidbody* body = rigid.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeRotationY);
        body->setCenterOfMass({0, 0.3f, 0.25f});
    }
    stateTargetAngle = Yaw();
}

void CarControllerAI::Update() {
    engine::GameObject* label = textMeshTrans.get();
    if (!label) return;
    if (engine::Camera* cam = engine::Camera::main(scene()))
        label->transform().setEulerAngles(cam->transform().eulerAngles());
}

void CarControllerAI::FixedUpdate() {
    if (!isStart) return;
    CarDrift(engine::Time::fixedDeltaTime());
    FollowCorners();
}

// The player's motion step, except that the opponent never sinks while its road ray misses and
// dies by its own check.
void CarControllerAI::CarDrift(float dt) {
    StateStep(dt);
    IsOnRoad = true;
    UpdateSpeed(dt);
    DriftOnRoadFace();
    IsOnRoad = true;
    SureRotation();
    CheckDie(dt);
}

// ---- Corners ---------------------------------------------------------------------------------

void CarControllerAI::SetCorner(int index) {
    roadCornerIndex = index;
    if (index >= 0 && index < static_cast<int>(roadCornerList.size()))
        roadCorner = roadCornerList[static_cast<size_t>(index)];
}

void CarControllerAI::FollowCorners() {
    if (!isStart || roadCornerIndex >= static_cast<int>(roadCornerList.size())) return;
    const engine::Vector3 p = transform().position();
    const RoadCorner& c = roadCorner;
    const bool drifting = Drifting(carState);
    // Still drifting out of the previous corner: the next one is taken half-way between the two.
    if (drifting && roadCornerIndex == 0) return;
    const RoadCorner* q =
        roadCornerIndex > 0 ? &roadCornerList[static_cast<size_t>(roadCornerIndex - 1)] : nullptr;
    if (c.turnCornerType == 0) {
        const bool take =
            drifting ? p.x >= (c.insidePoint.x + q->insidePoint.x) / 2 : p.x > CalDriftAI(0);
        if (take) TakeCorner(true);
    } else {
        const bool take =
            drifting ? p.z <= (q->insidePoint.z + c.insidePoint.z) / 2 : p.z < CalDriftAI(1);
        if (take) TakeCorner(false);
    }
}

void CarControllerAI::TakeCorner(bool towardsMinusZ) {
    SetCorner(roadCornerIndex + 1);
    if (towardsMinusZ) {
        TurnRightAI();
    } else {
        TurnLeftAI();
    }
}

float CarControllerAI::CalDriftAI(int driftDir) {
    const float safe = AISpeed * roadMaxSpeed * 0.9f;
    saftDriftDis = safe;
    halfSaftDirftDis = safe / 2;
    const RoadCorner& c = roadCorner;
    const float base = driftDir == 0 ? c.insidePoint.x - (safe - c.roadWidth / 2)
                                     : c.insidePoint.z + (safe - c.roadWidth / 2);
    const int s = random->Range(0, 2);
    const float r = random->Range(0.0f, 10.0f);
    const float e = DriftError(r * r, AIYValue, halfSaftDirftDis);
    // s = 0 moves the point earlier along the direction of travel, s = 1 later.
    const bool earlier = s == 0;
    if (driftDir == 0) return earlier ? base - e : base + e;
    return earlier ? base + e : base - e;
}

void CarControllerAI::TurnRightAI() {
    if (!isStart || carState == CarState::Die || carState == CarState::Finish) return;
    if (carState == CarState::Fly) {
        engine::Log::Info("-----------------------------Right AI" + gameObject().name());
        StartCarTurn(transform().forward(), kTowardsMinusZ);
    } else {
        SetState(CarState::DriftLeft, false);
    }
    AskHeading(180);
}

void CarControllerAI::TurnLeftAI() {
    if (!isStart || carState == CarState::Die || carState == CarState::Finish) return;
    if (carState == CarState::Fly) {
        engine::Log::Info("-----------------------------Left AI" + gameObject().name());
        StartCarTurn(transform().forward(), kTowardsPlusX);
    } else {
        SetState(CarState::DriftRight, false);
    }
    AskHeading(90);
}

void CarControllerAI::SetState(CarState carstate, bool iscollider) {
    const CarState before = carState;
    CarController::SetState(carstate);
    if (iscollider || carState == before) return;
    if (carstate == CarState::DriftRight) CarBoxOffset(false);
    if (carstate == CarState::DriftLeft) CarBoxOffset(true);
}

// ---- Set-up, start, respawn ------------------------------------------------------------------

void CarControllerAI::ChangePeople() {
    engine::Scene* s = scene();
    if (!textMeshTrans && s) {
        textMeshTrans = engine::Instantiate(*s, kNameLabel, &transform(), false);
    }
    engine::GameObject* label = textMeshTrans.get();
    if (!label) return;
    if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = aiName;
    label->transform().SetParent(&transform(), false);
    label->transform().setLocalPosition({0, kLabelHeight, 0});
}

void CarControllerAI::GameReady() {
    roadCornerList.clear();
    GameController* hub = GameController::Instance();
    MapCreater* map = hub && hub->mapCreater ? hub->mapCreater.get() : mapCreater.get();
    if (map) roadCornerList = map->roadCornerList;
    if (roadCornerList.size() < 2) {
        // No turn to take: the opponent drives straight on.
        engine::Log::Warning("opponent " + aiName + ": the road has no corners to follow");
        SetCorner(static_cast<int>(roadCornerList.size()));
    } else {
        SetCorner(1);
    }
    CarController::SetState(CarState::Invalid);

    const int level = CurrentLevel();
    const float speed = HandicappedSpeed(carItem.Speed, level);
    roadMaxSpeed = driftEndSpeed = speed;
    rotateSpeed = 80 + 1.6f * static_cast<float>(carItem.ID);
    carContrl = 0.6f - 0.006f * static_cast<float>(carItem.ID);
    AISpeed = SafeFactor(carItem.ID);
    saftDriftDis = speed * AISpeed * 0.9f;
    halfSaftDirftDis = saftDriftDis / 2;
    AIYValue = SkillValue(AILevel, AIYValue);

    roadNum = 0;
    curMoveSpeed = 0;
    isCanMove = false;
    ResetPose();
    GatherModelParts();
    StopWheels();
    canPlayDriftTail = false;
    ResetEffects(true);
    PreviewSmokeInit();

    if (level >= kStartBoostFromLevel) {
        if (AILevel == u'S') AiSuperStart = true;
        if (AILevel == u'A' && random->Range(0, 2) == 0) AiSuperStart = true;
    }
    if (AiSuperStart) {
        // One key for every opponent: only the last one registered shows its puff.
        engine::Ref<CarControllerAI> self(this);
        TimerManager::AddDelayTimer("AiSuperStart", random->Range(0.5f, 1.2f),
                                    [self](const TimerArgs&) {
                                        if (CarControllerAI* ai = self.get())
                                            ai->PlaySmokePS(false);
                                    });
    }
}

void CarControllerAI::PreviewSmokeInit() {
    carPreSmokes.clear();
    engine::Transform& root = transform();
    if (root.childCount() == 0) return;
    engine::Transform* model = root.GetChild(0);
    engine::Transform* light = model->Find("CarLight");
    if (!light) return;
    for (auto* ps : light->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        ps->transform().SetParent(model, true);
        ps->transform().setLocalScale({2, 2, 2});
        carPreSmokes.emplace_back(ps);
    }
}

void CarControllerAI::CarStart() {
    isCanMove = true;
    curMoveDir = transform().forward();
    carState = CarState::Move;
    StartWheels();
    UpdateWheelSpeed(roadMaxSpeed);
    canPlayDriftTail = true;
    isStart = true;
    for (auto& tr : trails) {
        if (tr) tr->time = 0.3f;
    }
    stallMark_ = RoadProgress(transform().position());
    stallTime_ = 0;
    if (AiSuperStart) StartBoost();
}

void CarControllerAI::ContinueGame() {
    const float x = transform().position().x;
    int index = 0;
    for (size_t i = 0; i < roadCornerList.size(); ++i) {
        if (roadCornerList[i].insidePoint.x < x) index = static_cast<int>(i);
    }
    SetCorner(index);
    CarController::SetState(CarState::Invalid);
    curMoveSpeed = roadMaxSpeed;
    roadNum = 0;
    isCanMove = false;
    ResetPose();
    StopWheels();
    canPlayDriftTail = false;
    ResetEffects(false);
}

void CarControllerAI::StopCarTurn() {
    turnTweener.Kill();
}

void CarControllerAI::ClearDriftTrail() {
    StopDriftTrail();
    engine::Scene* s = scene();
    for (auto& mark : needToDestoryTrailRenderers) {
        if (engine::GameObject* o = mark.get(); o && s) s->Destroy(*o);
    }
    needToDestoryTrailRenderers.clear();
}

// ---- Boost -----------------------------------------------------------------------------------

void CarControllerAI::StartBoost() {
    StopCoroutine(kBoostRoutine);
    StartCoroutine(std::string(kBoostRoutine), EndDriftAddSpeed());
    PlayAddSpeedEffect();
}

void CarControllerAI::PlayAddSpeedEffect() {
    StopCoroutine("StopAddSpeedEffect");
    for (auto& ref : carPreSmokes) {
        if (engine::ParticleSystem* ps = ref.get()) {
            ps->Stop();
            ps->loop = true;
            ps->Play();
        }
    }
    StartCoroutine("StopAddSpeedEffect", StopAddSpeedEffect());
}

engine::Routine CarControllerAI::StopAddSpeedEffect() {
    co_await engine::wait::Seconds(1.5);
    for (auto& ref : carPreSmokes) {
        if (engine::ParticleSystem* ps = ref.get()) {
            ps->loop = false;
            ps->Stop();
        }
    }
}

// ---- Contacts --------------------------------------------------------------------------------

void CarControllerAI::OnCollisionEnter(const engine::Collision& collision) {
    IsOnRoadFly = true;
    if (roadNum <= 0) {
        curMoveDir = transform().forward();
        turnTweener.Kill();
        SetState(stateTargetAngle == 180 ? CarState::DriftLeft : CarState::DriftRight, true);
        PlayTrail();
        CarBoxReachGround();
    }
    roadNum += 1;
    if (engine::Rigidbody* body = rigid.get()) body->setVelocity({0, 0, 0});
    dieWaitTime = kContactGrace;

    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const bool contact = collision.contactCount() > 0;
    const engine::Vector3 at = contact ? collision.GetContact(0).point : engine::Vector3(0);
    if (other->GetComponent<EndPoint>() && transform().position().y >= -kFinishTolerance) Finish();
    if (other->GetComponent<Hinder>() && curMoveSpeed > kHinderSpeed && contact)
        GetHit(at, kHinderPush, true);
    // Another opponent and the player's car push alike (an opponent is a CarController too).
    if (other->GetComponent<CarController>() && contact) GetHit(at, kLightPush, false);
    if (other->GetComponent<PlaneEnd>() && !isDie && !isFinish) Die();
}

void CarControllerAI::OnCollisionExit(const engine::Collision& /*collision*/) {
    roadNum -= 1;
    if (roadNum > 0) return;
    roadNum = 0;
    turnTweener.Kill();
    if (carState != CarState::Die && !isFinish) {
        SetState(CarState::Fly, false);
        StopDriftTrail();
        lastLeavePos = transform().position();
    }
    curMoveDir.y = 0;
    if (engine::Rigidbody* body = rigid.get())
        body->setVelocity(transform().forward() * curMoveSpeed);
    StopTrail();
}

void CarControllerAI::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name().find("SS") != std::string::npos) StartBoost();
}

void CarControllerAI::GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce) {
    const engine::Vector3 away = transform().position() - hitPoint;
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    const engine::Vector3 offset = length > 1e-6f ? away / length * hitSpeed : engine::Vector3(0);
    const std::string key = "delayReduceSpeed" + std::to_string(gameObject().GetInstanceID());
    TimerManager::Destroy(key);
    // A weak handle: a race that ended in the meantime destroyed the opponent.
    engine::Ref<CarControllerAI> self(this);
    TimerManager::AddDelayTimer(key, kHitDelay, [self, offset, reduce](const TimerArgs&) {
        CarControllerAI* ai = self.get();
        if (!ai) return;
        ai->hitOffset = offset;
        engine::Tween::Value(offset, engine::Vector3(0), 1,
                             [self](const engine::Vector3& v) {
                                 if (CarControllerAI* car = self.get()) car->hitOffset = v;
                             })
            .SetEase(engine::Ease::OutQuad)
            .SetLink(*ai);
        if (reduce) ai->curMoveSpeed = kHinderSpeedAfterHit;
    });
}

// ---- Death and finish ------------------------------------------------------------------------

void CarControllerAI::CheckDie(float dt) {
    if (isDie || isFinish) return;
    if (JudgeDie(dt)) {
        Die();
        return;
    }
    if (Stalled(dt)) {
        // It never left the road, so its last leave point may lie far behind: it comes back at
        // the revive point behind the place where it got stuck.
        lastLeavePos = transform().position();
        engine::Log::Info("opponent " + aiName + " stuck, taken off the road");
        Die();
    }
}

// The road ray alone cannot end a car that presses into a wall or sinks into the road body:
// road stays below it. The death timer's grace is given again as long as it makes headway.
bool CarControllerAI::Stalled(float dt) {
    const float progress = RoadProgress(transform().position());
    if (progress >= stallMark_ + kStallDistance) {
        stallMark_ = progress;
        stallTime_ = 0;
        return false;
    }
    stallTime_ += dt;
    return stallTime_ >= kStallGrace;
}

void CarControllerAI::Die() {
    CarController::SetState(CarState::Die);
    isDie = true;
    isStart = false;
    engine::Log::Info("失败，死亡");
    canPlayDriftTail = false;
    for (auto& tr : trails) {
        if (!tr) continue;
        tr->time = 0;
        tr->setEnabled(false);
    }
    gameObject().SetActive(false);
    if (MapCreater* map = mapCreater.get()) map->MultiAIContinue(gameObject());
}

void CarControllerAI::Finish() {
    if (isFinish) return;
    isFinish = true;
    isStart = false;
    isCanMove = false;
    carState = CarState::Finish;
    FinishAnim();
}

void CarControllerAI::FinishAnim() {
    const engine::Vector3 dir =
        finishAngle != 180 ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, -1);
    const float distance = random->Range(7.0f, 10.0f);
    if (GameController* hub = GameController::Instance()) {
        rank = hub->MultiRank;
        hub->MultiRank += 1;
        hub->rankNameList.push_back(aiName);
        if (hub->isDiaplayResult) {
            if (auto* result =
                    UIManager::Instance().GetPanel<MultiResultPanel>(PanelType::MultiResultPanel))
                result->DisplayAIRank(rank, aiName);
        }
    }
    engine::Transform& t = transform();
    const engine::Vector3 angles = t.eulerAngles();
    engine::Tween::Rotate(t, {angles.x, finishAngle + 180, angles.z}, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetLink(*this);
    CarBoxGetBack(false);
    engine::Ref<CarControllerAI> self(this);
    engine::Tween::Move(t, t.position() + dir * distance, 1).SetLink(*this).OnComplete([self] {
        CarControllerAI* ai = self.get();
        if (!ai) return;
        if (engine::Rigidbody* body = ai->rigid.get()) body->setVelocity({0, 0, 0});
        ai->StopWheels();
        for (auto& tr : ai->trails) {
            if (tr) tr->time = 0;
        }
    });
}

}  // namespace game
