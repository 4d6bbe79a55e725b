// The player's car and the world around it: contacts with the road and what lies on it,
// triggers, the boost, the death check with its route to the race hub, and the finish.
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/car/CarController.h"
#include "game/racing/car/Pickups.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/race/GuideTrigger.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/TrackMarkers.h"

namespace game {

// ---- Contacts ------------------------------------------------------------------------------

void CarController::OnCollisionEnter(const engine::Collision& collision) {
    IsOnRoadFly = true;
    if (roadNum <= 0) {
        curMoveDir = transform().forward();
        SetState(stateTargetAngle == 180 ? CarState::DriftLeft : CarState::DriftRight);
        PlayTrail();
        CarBoxReachGround();
    }
    roadNum += 1;
    if (engine::Rigidbody* body = rigid.get()) body->setVelocity({0, 0, 0});
    dieWaitTime = kContactGrace;

    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const float y = transform().position().y;
    if (other->GetComponent<EndPoint>() && y >= -kFinishTolerance) Finish();
    if (other->GetComponent<Hinder>() && curMoveSpeed > 4 && collision.contactCount() > 0) {
        GetHit(collision.GetContact(0).point, 4, true);
    }
    if (other->GetComponent<CarControllerAI>() && collision.contactCount() > 0) {
        GetHit(collision.GetContact(0).point, 0.2f, false);
    }
    if (other->GetComponent<PlaneEnd>()) {
        if (isDie) return;
        if (!isFinish) {
            GameOver();
            Resurrection();
        }
    }
    if (isDie || isFinish) return;
    if (y < kLowestContactHeight) {
        GameOver();
        Resurrection();
    }
}

void CarController::OnCollisionExit(const engine::Collision& /*collision*/) {
    roadNum -= 1;
    if (roadNum > 0) return;
    roadNum = 0;
    turnTweener.Kill();
    if (carState != CarState::Die && !isFinish) {
        SetState(CarState::Fly);
        StopDriftTrail();
        lastLeavePos = transform().position();
    }
    curMoveDir.y = 0;
    if (engine::Rigidbody* body = rigid.get()) {
        body->setVelocity(transform().forward() * (curMoveSpeed + kTakeOffBonus));
    }
    StopTrail();
}

void CarController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (gameModel == GameModel::Infinite) {
        SoundControl* sound = SoundControl::Instance();
        GameData* profile = GameData::Instance();
        EndLessMapCreater* endless = EndLessMapCreater::Instance();
        // The car's two colliders may both enter a pickup in one step: it counts once.
        CoinInScene* coin = object.GetComponent<CoinInScene>();
        if (coin && !coin->eaten()) {
            if (sound) sound->PlaySound("CoinGet", 1);
            coin->Eat();
            if (endless && profile) endless->getCoin += engine::Decimal(50) * profile->coinSpeed;
        }
        DiamondInScene* diamond = object.GetComponent<DiamondInScene>();
        if (diamond && !diamond->eaten()) {
            if (sound) sound->PlaySound("DiamondGet", 1);
            diamond->Eat();
            if (endless) endless->getDiamond += engine::Decimal(1);
        }
        if (profile) {
            GameController::EventDispatcher().DispatchEvent(events::kUpdateCoin, profile->coinNum);
        }
    }
    if (object.name().find("SS") != std::string::npos) {
        StopCoroutine(kBoostRoutine);
        StartCoroutine(std::string(kBoostRoutine), EndDriftAddSpeed());
    }
    // The hint triggers of the first two level races.
    if (GuideTrigger* guide = object.GetComponent<GuideTrigger>()) {
        GameData* profile = GameData::Instance();
        const int level = profile ? profile->currentLevelID : 0;
        if (level == 1 || level == 2) guide->CheckGuide();
    }
}

void CarController::GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce) {
    const engine::Vector3 away = transform().position() - hitPoint;
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    // A hit at the car's own position has no direction to push in.
    hitOffset = length > 1e-6f ? away / length * hitSpeed : engine::Vector3(0);
    engine::Ref<CarController> self(this);
    engine::Tween::Value(hitOffset, engine::Vector3(0), 1,
                         [self](const engine::Vector3& v) {
                             if (CarController* car = self.get()) car->hitOffset = v;
                         })
        .SetEase(engine::Ease::OutQuad)
        .SetLink(*this);
    if (reduce) curMoveSpeed = 2;
}

// ---- Boost ---------------------------------------------------------------------------------

engine::Routine CarController::EndDriftAddSpeed() {
    if (SoundControl* sound = SoundControl::Instance())
        sound->PlaySoundGO(gameObject(), "SpeedUp2", 1);
    if (GameCameraFllow* cam = gameCamFollow.get()) cam->AddSpeedCam();
    if (CarChallengeControl* lights = carChallenge.get()) lights->PlayAddSpeedEffect();
    if (reduceSpeed) {
        engine::Log::Info("stop add speed");
        reduceSpeed.Kill();
        reduceSpeed = engine::Tween();
    }
    roadMaxSpeed = driftEndSpeed + driftEndSpeed * 0.5f;
    boostRaised_ = true;
    CarBoxAddSpeed();
    co_await engine::wait::Seconds(0.5);
    if (engine::GameObject* box = carBox.get()) {
        engine::Tween::LocalMove(box->transform(), {0, 0, 0}, 1);
    }
    co_await engine::wait::Seconds(1.5);
    engine::Ref<CarController> self(this);
    boostRaised_ = false;
    reduceSpeed = engine::Tween::To([self] { return self ? self->roadMaxSpeed : 0.0f; },
                                    [self](float v) {
                                        if (CarController* car = self.get()) car->roadMaxSpeed = v;
                                    },
                                    driftEndSpeed, 0.5f)
                      .SetEase(engine::Ease::Linear)
                      .SetLink(*this);
}

// ---- Death ---------------------------------------------------------------------------------

bool CarController::JudgeDie(float dt) {
    if (RoadBelow()) {
        dieWaitTime = kRoadGrace;
        if (carState == CarState::Move) IsOnRoadFly = true;
        return false;
    }
    dieWaitTime -= dt;
    return dieWaitTime <= 0;
}

void CarController::CheckDie(float dt) {
    if (isDie || isFinish) return;
    if (JudgeDie(dt)) {
        GameOver();
        Resurrection();
    }
}

void CarController::GameOver() {
    SetState(CarState::Die);
    if (MapCreater* map = mapCreater.get()) map->isCrown = false;
    isready = false;
    isStart = false;
    isDie = true;
    // The boost routine ends with the car object below; its raised top speed must not outlive
    // it into the revive.
    if (boostRaised_) {
        roadMaxSpeed = driftEndSpeed;
        boostRaised_ = false;
    }
    engine::Log::Info("失败，死亡");
    for (auto& tr : trails) {
        if (!tr) continue;
        tr->time = 0;
        tr->setEnabled(false);
    }
    gameObject().SetActive(false);
    if (engine::GameObject* heart = heartTrans.get()) heart->SetActive(false);
}

void CarController::Resurrection() {
    GameController* hub = GameController::Instance();
    if (!hub) return;
    GameData* profile = GameData::Instance();
    const int level = profile ? profile->currentLevelID : 1;
    const bool offerAllowed = hub->GetAdBtnState();
    switch (gameModel) {
        case GameModel::Infinite:
            hub->ChallengeGameOver();
            return;
        case GameModel::Multiplayer:
            if (level <= 5) {
                if (MapCreater* map = mapCreater.get()) map->MultiContinueGame();
            } else if (offerAllowed && continueTimes > 0) {
                continueTimes -= 1;
                hub->DiaplayContinuePanel();
            } else {
                hub->MultiplayerGameOver();
            }
            return;
        case GameModel::normal:
            if (level == 1) {
                engine::Log::Info("新手引导");
                if (GuidePanel* guide = hub->guidePanel.get()) guide->GameFail();
            } else if (offerAllowed && continueTimes > 0) {
                continueTimes -= 1;
                hub->DiaplayContinuePanel();
            } else {
                hub->GameOver();
            }
            return;
    }
}

// ---- Finish --------------------------------------------------------------------------------

void CarController::Finish() {
    if (isFinish) return;
    isready = false;
    isStart = false;
    isFinish = true;
    isCanMove = false;
    if (MapCreater* map = mapCreater.get()) map->isCrown = true;
    carState = CarState::Finish;
    if (GameController* hub = GameController::Instance()) {
        if (GuidePanel* guide = hub->guidePanel.get()) guide->GameSuccess();
    }
    FinishAnim();
}

void CarController::FinishAnim() {
    const engine::Vector3 dir =
        finishAngle != 180 ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, -1);
    const engine::Vector3 offset = kFinishSlide * dir;
    GameController* hub = GameController::Instance();
    if (gameModel == GameModel::Multiplayer && hub) {
        if (MapCreater* map = mapCreater.get()) map->isCrown = false;
        rank = hub->MultiRank;
        hub->MultiRank += 1;
        hub->rankNameList.push_back(hub->playName);
        if (auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel)) {
            hud->ClearAll();
        }
    }
    engine::Transform& t = transform();
    const engine::Vector3 angles = t.eulerAngles();
    engine::Log::Info("车角度：" + std::to_string(angles.y) + "终点角度：" +
                      std::to_string(finishAngle));
    engine::Tween::Rotate(t, {angles.x, finishAngle + 180, angles.z}, 0.5f)
        .SetEase(engine::Ease::OutBack);
    const engine::Vector3 end = t.position() + offset;
    if (hub) hub->FinishCamAnim(end);
    CarBoxGetBack(false);
    engine::Ref<CarController> self(this);
    engine::Tween::Move(t, end, 1).OnComplete([self] {
        CarController* car = self.get();
        if (!car) return;
        if (engine::Rigidbody* body = car->rigid.get()) body->setVelocity({0, 0, 0});
        car->StopWheels();
        if (SoundControl* sound = SoundControl::Instance()) sound->StopBG();
        for (auto& tr : car->trails) {
            if (tr) tr->time = 0;
        }
    });
}

}  // namespace game
