/*
 * Works the player's car from one button and sets it up for each race mode. GameReady or
 * InfiniteGameReady puts the car in the Invalid state, tunes it, sets its speeds and resets it on
 * the road; CarStart then sets it driving. Before that a press or release only works the wheels,
 * and only while isready is set. Afterwards Update passes the button's edges on, and each becomes
 * a drift, or a turn in the air, together with a new heading. ContinueGame resets the car for a
 * revive without tuning it again.
 */
#include "game/racing/car/CarController.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Input.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/util/TextForm.h"
#include "game/economy/grid/SlotManager.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

const engine::Vector3 kTowardsMinusZ{0, 0, -1};
const engine::Vector3 kTowardsPlusX{1, 0, 0};

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

}  // namespace

CarController::CarController()
    : CarMotion(Traits{.hinderSpeed = 4,
                       .hinderPush = 4,
                       .speedAfterHit = 2,
                       .takeOffBonus = kTakeOffBonus,
                       .sinksOffRoad = true,
                       .lowContactKills = true,
                       .returnSparesBounce = false,
                       .boostPoseTurn = 0.2f,
                       .puffSetsSmokeSpeed = true}) {}

void CarController::Awake() {
    CarMotion::Awake();
    if (CarChallengeControl* lights = carChallenge.get()) {
        gameCamFollow = lights->gameObject().GetComponent<GameCameraFllow>();
    }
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
    // A press and a release in one frame are both handled, the press first, so a quick tap ends
    // with the car asked to head for +X.
    if (release && !OnRelease()) return;
    if (gameModel == GameModel::Multiplayer) {
        if (engine::GameObject* heart = heartTrans.get(); heart && heart->activeInHierarchy()) {
            heart->transform().setPosition(transform().position() + 2.0f * transform().up());
        }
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
    // In the air the body turns from where it points now and no drift state is set; the heading
    // asked for below is the same in both cases.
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
    // Tested before the flight case, so a release in the air can boost too, as long as it falls
    // within kStartBoostWindow of CarStart: at 0.3 s it does, at 0.6 s the flag is down.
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

// ---- Set-up ----

void CarController::InitHeadLights(bool revive) {
    engine::Transform& root = transform();
    if (root.childCount() == 0) return;
    engine::Transform* light = root.GetChild(0)->Find("CarLight");
    if (!light) return;
    if (CarChallengeControl* lights = carChallenge.get())
        lights->InitLight(light->gameObject(), revive);
}

void CarController::GameReady(GameModel gamemodel) {
    isready = true;
    DestroySkidMarks();
    gameModel = gamemodel;
    if (engine::GameObject* heart = heartTrans.get()) {
        heart->SetActive(gamemodel == GameModel::Multiplayer);
    }
    SetState(CarState::Invalid);
    TuneForCar();

    const int roadId = gamemodel == GameModel::normal
                           ? (GameData::Instance() ? GameData::Instance()->currentLevelID : 1)
                           : (GameData::Instance() ? GameData::Instance()->currentMultLevelID : 1);
    const roadData* row = Table<roadData>::Find(roadId);
    if (!row) {
        engine::Log::Error("GameReady: no road row " + std::to_string(roadId));
        return;
    }
    engine::Log::Info(std::to_string(roadId) + "++++" + ToText(row->speedmax));
    // The road row caps a level race; against AI cars the car's own Speed does, and the row's is
    // only logged. driftEndSpeed keeps the value that GameOver puts back when a boost has raised
    // roadMaxSpeed.
    const float top = gamemodel == GameModel::normal ? row->speedmax : carItem.Speed;
    roadMaxSpeed = driftEndSpeed = top;
    curMoveSpeed = 0;
    GatherModelParts();
    ResetOnRoad(true);
    InitHeadLights(false);
}

void CarController::InfiniteGameReady(const roadData& roaddata) {
    gameModel = GameModel::Infinite;
    if (MapCreater* map = mapCreater.get()) map->isCrown = false;
    SetState(CarState::Invalid);
    if (SlotManager* tables = SlotManager::Instance()) {
        const CarItem row = tables->GetCarItemById(carItem.ID);
        curMoveSpeed = row.Speed;
        engine::Log::Info("控制性--------：" + ToText(row.driftcontrol));
    }
    TuneForCar();
    engine::Log::Info(ToText(roaddata.speedmax));
    roadMaxSpeed = driftEndSpeed = roaddata.speedmax;
    // The car's own speed is cut to the road's: 30 on a road of 25 becomes 25, while 20 stays 20.
    curMoveSpeed = Clamp(curMoveSpeed, 0, roaddata.speedmax);
    GatherModelParts();
    ResetOnRoad(false);
    InitHeadLights(false);
}

void CarController::CarStart() {
    canSuperStart = true;
    // The handler checks a Ref, as the car may be gone when the delay ends; the instance ID in the
    // timer's name keeps it apart from another car's.
    engine::Ref<CarController> self(this);
    TimerManager::AddDelayTimer("CanSuperStart" + std::to_string(gameObject().GetInstanceID()),
                                kStartBoostWindow,
                                TimerManagerHandler(*this, [self](const TimerArgs&) {
                                    if (CarController* car = self.get()) car->canSuperStart = false;
                                }));
    Drive();
    if (MapCreater* map = mapCreater.get()) map->isCrown = gameModel == GameModel::Multiplayer;
    if (engine::GameObject* heart = heartTrans.get()) {
        heart->SetActive(gameModel == GameModel::Multiplayer);
    }
    // Music still playing is left alone, so that a start after a revive does not begin it again.
    if (SoundControl* sound = SoundControl::Instance(); sound && !sound->IsBGPlaying()) {
        sound->PlaySoundBG("Car1", 1);
    }
}

void CarController::ContinueGame() {
    SetState(CarState::Invalid);
    // Only the current speed starts from zero; roadMaxSpeed stays as race set-up made it.
    curMoveSpeed = 0;
    ResetOnRoad(false);
    // Drops the 180 that a press may have left before the death: 90 is +X again.
    stateTargetAngle = 90;
    InitHeadLights(true);
}

}  // namespace game
