// The player's car and the world around it, beyond what every car meets: the speed strips and
// tutorial triggers, pushes, the boost's camera, the death with its route to
// the race hub, and the finish with the race's placing and the finish shot.
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/TextForm.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/track/race/GuideTrigger.h"
#include "game/track/road/MapCreater.h"

namespace game {

// ---- Triggers and pushes -------------------------------------------------------------------

void CarController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (gameModel == GameModel::Infinite) PickUp(object);
    if (object.name().find("SS") != std::string::npos) RestartBoost();
    // The hint triggers of the first two level races.
    if (GuideTrigger* guide = object.GetComponent<GuideTrigger>()) {
        GameData* profile = GameData::Instance();
        const int level = profile ? profile->currentLevelID : 0;
        if (level == 1 || level == 2) guide->CheckGuide();
    }
}

bool CarController::PushedBy(const engine::GameObject& other) const {
    return other.GetComponent<CarControllerAI>() != nullptr;
}

void CarController::GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce) {
    Shove(PushAway(hitPoint, hitSpeed), reduce);
}

void CarController::BoostEffects() {
    if (GameCameraFllow* cam = gameCamFollow.get()) cam->AddSpeedCam();
    if (CarChallengeControl* lights = carChallenge.get()) lights->PlayAddSpeedEffect();
}

// ---- Death ---------------------------------------------------------------------------------

void CarController::Die() {
    // The road builder's test mode shows roads and runs no race: the idle car may fall off a
    // road there, and that ends nothing.
    if (MapCreater* map = mapCreater.get(); map && map->AutioNext) return;
    GameOver();
    Resurrection();
}

void CarController::GameOver() {
    if (MapCreater* map = mapCreater.get()) map->isCrown = false;
    isready = false;
    // The boost routine ends with the car object below; its raised top speed must not outlive
    // it into the revive.
    if (boostRaised_) {
        roadMaxSpeed = driftEndSpeed;
        boostRaised_ = false;
    }
    Wreck();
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

void CarController::Finished() {
    isready = false;
    if (MapCreater* map = mapCreater.get()) map->isCrown = true;
    if (GameController* hub = GameController::Instance()) {
        if (GuidePanel* guide = hub->guidePanel.get()) guide->GameSuccess();
    }
    FinishAnim();
}

void CarController::FinishAnim() {
    const engine::Vector3 offset = kFinishSlide * FinishDirection();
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
    engine::Log::Info("车角度：" + ToText(Yaw()) + "终点角度：" + ToText(finishAngle));
    TurnAround(false);
    const engine::Vector3 end = transform().position() + offset;
    if (hub) hub->FinishCamAnim(end);
    SlideTo(end, false, [] {
        if (SoundControl* sound = SoundControl::Instance()) sound->StopBG();
    });
}

}  // namespace game
