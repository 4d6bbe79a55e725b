/*
 * Drives an opponent car on top of the shared motion model. GameReady copies the road's corners
 * and derives speed, safe distance and error threshold from level, car and skill letter; CarStart
 * then sets the car moving. Each physics step runs the motion first and then compares the position
 * with the drift point of the current corner; passing it advances the corner index and starts a
 * drift or, in the air, a yaw turn. A death is handed to MapCreater, and ContinueGame afterwards
 * picks the corner again from the new position. Delayed actions hold weak handles, since the car
 * may be destroyed before they run.
 */
#include "game/racing/ai/CarControllerAI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

const engine::Vector3 kTowardsMinusZ{0, 0, -1};
const engine::Vector3 kTowardsPlusX{1, 0, 0};
constexpr float kLabelHeight = 4;
constexpr float kHinderPush = 2;

int CurrentLevel() {
    GameData* profile = GameData::Instance();
    // Without a profile the level counts as 1, which keeps the handicap on and the start boost
    // off.
    return profile ? profile->currentLevelID : 1;
}

bool Drifting(CarState s) {
    return s == CarState::DriftLeft || s == CarState::DriftRight;
}

}  // namespace

// ---- Pure rules ------------------------------------------------------------------------------

float CarControllerAI::SkillValue(char16_t letter, float current) {
    // The value is compared with the square of a draw from 0 to 10, so its root gives the chance
    // of a small error: 81 means a draw up to 9, about 90 percent, and 36 a draw up to 6, about 60
    // percent.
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

// A row speed of 20 at level 5 gives 14 + 0.1 = 14.1. Level 14 still gives 14.28, and from level
// 15 on the full 20 applies.
float CarControllerAI::HandicappedSpeed(float speed, int level) {
    if (level > kHandicapUntilLevel) return speed;
    return speed * 0.7f + static_cast<float>(level) * 0.02f;
}

// Two straight pieces that meet at q = y. With y = 64 and half = 4, q = 32 gives 2, q = 64 gives
// 4, q = 82 gives 6 and q = 100 gives 8. The second division is reached only for q above y, so
// with q at most 100 its divisor stays positive.
float CarControllerAI::DriftError(float q, float y, float half) {
    if (q <= y) return y > 0 ? q / y * half : 0;
    return half + half * (q - y) / (100 - y);
}

// ---- Engine steps ----------------------------------------------------------------------------

CarControllerAI::CarControllerAI()
    : CarMotion(Traits{.hinderSpeed = kHinderSpeed,
                       .hinderPush = kHinderPush,
                       .speedAfterHit = kHinderSpeedAfterHit,
                       .takeOffBonus = 0,
                       .sinksOffRoad = false,
                       .lowContactKills = false,
                       .returnSparesBounce = true,
                       .boostPoseTurn = 1,
                       .puffSetsSmokeSpeed = false}),
      CarLamps(static_cast<engine::Component&>(*this)) {}

void CarControllerAI::Update() {
    engine::GameObject* label = textMeshTrans.get();
    if (!label) return;
    // The world angles are set every frame, because the label is a child of the car and would
    // otherwise turn with it.
    if (engine::Camera* cam = engine::Camera::main(scene()))
        label->transform().setEulerAngles(cam->transform().eulerAngles());
}

void CarControllerAI::FixedUpdate() {
    CarMotion::FixedUpdate();
    FollowCorners();
}

// ---- Corners ---------------------------------------------------------------------------------

void CarControllerAI::SetCorner(int index) {
    roadCornerIndex = index;
    // An index equal to the list size is allowed and means that no corner is left; roadCorner then
    // keeps its last record, and FollowCorners stops before using it.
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
    // The previous corner is null only at index 0. It is read only while drifting, and that case
    // has already returned above for index 0.
    const RoadCorner* q =
        roadCornerIndex > 0 ? &roadCornerList[static_cast<size_t>(roadCornerIndex - 1)] : nullptr;
    // Type 0 is approached along +x, so the car has passed the point when its x is larger; the
    // other type is approached along -z, where passing means a smaller z. In a drift between
    // corners at x = 100 and x = 140, the turn comes at 120.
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
    // The index moves on before the turn and regardless of whether the turn method acts, so the
    // same corner is not taken again on the next step.
    SetCorner(roadCornerIndex + 1);
    if (towardsMinusZ) {
        TurnRightAI();
    } else {
        TurnLeftAI();
    }
}

// The base point lies the safe distance ahead of the corner, less half the road width. With
// AISpeed 0.5 and a top speed of 20 the safe distance is 9; on a road 8 wide with the inside point
// at x = 100, the base is 100 - (9 - 4) = 95. The error reaches at most 9, so the drift starts
// between 86 and 104.
float CarControllerAI::CalDriftAI(int driftDir) {
    const float safe = AISpeed * roadMaxSpeed * 0.9f;
    saftDriftDis = safe;
    halfSaftDirftDis = safe / 2;
    const RoadCorner& c = roadCorner;
    const float base = driftDir == 0 ? c.insidePoint.x - (safe - c.roadWidth / 2)
                                     : c.insidePoint.z + (safe - c.roadWidth / 2);
    const int s = random->Range(0, 2);
    const float r = random->Range(0.0f, 10.0f);
    // The ideal line ends at the place where the car last left the road; beyond it the error
    // applies again.
    const bool ideal = idealLine_ && RoadProgress(transform().position()) <= idealUntil_;
    const float e = ideal ? 0 : DriftError(r * r, AIYValue, halfSaftDirftDis);
    // s = 0 moves the point earlier along the direction of travel, s = 1 later.
    const bool earlier = s == 0;
    // Earlier means a smaller x when driving along +x but a larger z when driving along -z, hence
    // the opposite signs.
    if (driftDir == 0) return earlier ? base - e : base + e;
    return earlier ? base + e : base - e;
}

// Turns the car towards -z, heading 180. On the ground this is the DriftLeft state, despite the
// method's name; in the air there is no drift, and the yaw is turned directly until landing stops
// it.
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
    SetState(carstate);
    // The lean is applied only when the state really changed, so asking for a drift that is
    // already running does not shift the body a second time.
    if (iscollider || carState == before) return;
    if (carstate == CarState::DriftRight) CarBoxOffset(false);
    if (carstate == CarState::DriftLeft) CarBoxOffset(true);
}

// ---- Set-up, start, respawn ------------------------------------------------------------------

void CarControllerAI::ChangePeople() {
    engine::Scene* s = scene();
    // The label is created once; later calls only renew its text and place.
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
    // The hub's map takes precedence over the one given to this car at creation.
    MapCreater* map = hub && hub->mapCreater ? hub->mapCreater.get() : mapCreater.get();
    if (map) roadCornerList = map->roadCornerList;
    if (roadCornerList.size() < 2) {
        // No turn to take: the opponent drives straight on.
        engine::Log::Warning("opponent " + aiName + ": the road has no corners to follow");
        // An index equal to the list size makes FollowCorners return at once.
        SetCorner(static_cast<int>(roadCornerList.size()));
    } else {
        SetCorner(1);
    }
    SetState(CarState::Invalid);

    const int level = CurrentLevel();
    const float speed = HandicappedSpeed(carItem.Speed, level);
    roadMaxSpeed = driftEndSpeed = speed;
    TuneForCar();
    AISpeed = SafeFactor(carItem.ID);
    saftDriftDis = speed * AISpeed * 0.9f;
    halfSaftDirftDis = saftDriftDis / 2;
    // An unknown letter keeps the threshold the car already had.
    AIYValue = SkillValue(AILevel, AIYValue);

    curMoveSpeed = 0;
    GatherModelParts();
    ResetOnRoad(true);
    PreviewSmokeInit();

    // The respawn memory of an earlier race must not count towards the ideal line in this one.
    respawnsThere_ = 0;
    idealLine_ = false;
    if (level >= kStartBoostFromLevel) {
        if (AILevel == u'S') AiSuperStart = true;
        // The draw is 0 or 1, so a car with letter A gets the start boost in about half of the
        // races, while S gets it in all of them from this level on.
        if (AILevel == u'A' && random->Range(0, 2) == 0) AiSuperStart = true;
    }
    if (AiSuperStart) {
        // One key for every opponent: only the last one registered shows its puff.
        engine::Ref<CarControllerAI> self(this);
        TimerManager::AddDelayTimer("AiSuperStart", random->Range(0.5f, 1.2f),
                                    [self](const TimerArgs&) {
                                        if (CarControllerAI* ai = self.get()) ai->PlaySmokePS();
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
        // The smoke systems leave the lamp node for the model with their world placement kept, and
        // only then get their local scale. A model without a CarLight leaves the list empty, and
        // its boosts show no smoke.
        ps->transform().SetParent(model, true);
        ps->transform().setLocalScale({2, 2, 2});
        carPreSmokes.emplace_back(ps);
    }
}

void CarControllerAI::CarStart() {
    Drive();
    // Headway is measured from the start slot, with no stall time carried over.
    stallMark_ = RoadProgress(transform().position());
    stallTime_ = 0;
    if (AiSuperStart) StartBoost();
}

// Takes the last corner in list order whose inside point lies behind the car in x. With corners at
// x = 0, 50, 50 and 120 and the car at 80, the index becomes 2; with none behind, it is 0.
void CarControllerAI::ContinueGame() {
    const float x = transform().position().x;
    int index = 0;
    for (size_t i = 0; i < roadCornerList.size(); ++i) {
        if (roadCornerList[i].insidePoint.x < x) index = static_cast<int>(i);
    }
    SetCorner(index);
    const engine::Vector3 at = transform().position();
    const engine::Vector3 moved = at - lastRespawn_;
    // Only the ground distance counts, compared as squares: 0.6 along both axes gives 0.72, still
    // the same place. The count check keeps the first respawn of a race from being compared with
    // an old position.
    const bool same =
        respawnsThere_ > 0 && moved.x * moved.x + moved.z * moved.z < kSameRespawn * kSameRespawn;
    respawnsThere_ = same ? respawnsThere_ + 1 : 1;
    lastRespawn_ = at;
    idealLine_ = respawnsThere_ >= kRespawnsBeforeIdealLine;
    idealUntil_ = RoadProgress(lastLeavePos);
    SetState(CarState::Invalid);
    // It restarts at its current top speed.
    curMoveSpeed = roadMaxSpeed;
    ResetOnRoad(false);
}

void CarControllerAI::StopCarTurn() {
    turnTweener.Kill();
}

void CarControllerAI::ClearDriftTrail() {
    StopDriftTrail();
    DestroySkidMarks();
}

// ---- Boost -----------------------------------------------------------------------------------

void CarControllerAI::StartBoost() {
    RestartBoost();
    PlayAddSpeedEffect();
}

void CarControllerAI::PlaySmokePS() {
    CarMotion::PlaySmokePS(false);
}

void CarControllerAI::PlayAddSpeedEffect() {
    // The pending stop of an earlier boost is cancelled first. Otherwise a boost 1 s after another
    // would lose its smoke after 0.5 s instead of 1.5 s.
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

void CarControllerAI::Land() {
    // The yaw turn begun in the air would otherwise go on turning the car while it drives on the
    // ground.
    turnTweener.Kill();
    CarMotion::Land();
}

bool CarControllerAI::PushedBy(const engine::GameObject& other) const {
    return other.GetComponent<CarMotion>() != nullptr;
}

void CarControllerAI::OnTriggerEnter(engine::Collider& other) {
    if (gameModel == GameModel::Infinite) PickUp(other.gameObject());
    // Any trigger with SS somewhere in its name acts as a speed strip, so other trigger objects
    // must not contain these letters.
    if (other.gameObject().name().find("SS") != std::string::npos) StartBoost();
}

void CarControllerAI::GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce) {
    // The push is worked out from the positions at the moment of the hit, and only its effect
    // waits. The instance id in the key keeps one car's hit from replacing another's.
    const engine::Vector3 offset = PushAway(hitPoint, hitSpeed);
    const std::string key = "delayReduceSpeed" + std::to_string(gameObject().GetInstanceID());
    TimerManager::Destroy(key);
    // A weak handle: a race that ended in the meantime destroyed the opponent.
    engine::Ref<CarControllerAI> self(this);
    TimerManager::AddDelayTimer(key, kHitDelay, [self, offset, reduce](const TimerArgs&) {
        if (CarControllerAI* ai = self.get()) ai->Shove(offset, reduce);
    });
}

// ---- Death and finish ------------------------------------------------------------------------

void CarControllerAI::CheckStall(float dt) {
    if (!Stalled(dt)) return;
    // It never left the road, so its last leave point may lie far behind: it comes back at the
    // revive point behind the place where it got stuck.
    lastLeavePos = transform().position();
    engine::Log::Info("opponent " + aiName + " stuck, taken off the road");
    Die();
}

// The road ray alone cannot end a car that presses into a wall or sinks into the road body:
// road stays below it. The death timer's grace is given again as long as it makes headway.
bool CarControllerAI::Stalled(float dt) {
    const float progress = RoadProgress(transform().position());
    // Progress is compared with the last mark, not with the previous tick, so slow headway adds
    // up: from a mark of 100, reaching 101 resets the timer. Rolling back does not lower the mark.
    if (progress >= stallMark_ + kStallDistance) {
        stallMark_ = progress;
        stallTime_ = 0;
        return false;
    }
    stallTime_ += dt;
    return stallTime_ >= kStallGrace;
}

void CarControllerAI::Die() {
    canPlayDriftTail = false;
    // The wreck comes before the call to the map, so that the respawn acts on a car that is
    // already dead and its reset is not overwritten.
    Wreck();
    if (MapCreater* map = mapCreater.get()) map->MultiAIContinue(gameObject());
}

void CarControllerAI::Finished() {
    FinishAnim();
}

void CarControllerAI::FinishAnim() {
    const engine::Vector3 dir = FinishDirection();
    const float distance = random->Range(7.0f, 10.0f);
    if (GameController* hub = GameController::Instance()) {
        // The place is read before it is raised, so two finishers cannot share one. The name
        // always goes into the hub's list, and a result panel already on display is also told
        // directly.
        rank = hub->MultiRank;
        hub->MultiRank += 1;
        hub->rankNameList.push_back(aiName);
        if (hub->isDiaplayResult) {
            if (auto* result =
                    UIManager::Instance().GetPanel<MultiResultPanel>(PanelType::MultiResultPanel))
                result->DisplayAIRank(rank, aiName);
        }
    }
    TurnAround(true);
    // The car slides 7 to 10 units past the point where it finished, so opponents come to rest at
    // different distances.
    SlideTo(transform().position() + dir * distance, true, {});
}

}  // namespace game
