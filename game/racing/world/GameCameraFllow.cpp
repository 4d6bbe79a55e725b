#include "game/racing/world/GameCameraFllow.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/core/services/SoundControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"

namespace game {

void GameCameraFllow::Init() {
    finishing_ = false;
    StopCoroutine("GameSuccess");
    Place(1);
}

void GameCameraFllow::AddSpeedCam() {
    if (speedShowing_) return;
    speedShowing_ = true;
    ++speedUps;
    StartCoroutine("SpeedEffect", SpeedEffect());
}

engine::Routine GameCameraFllow::SpeedEffect() {
    if (engine::GameObject* effect = addSpeedEffect.get()) effect->SetActive(true);
    co_await engine::wait::UnscaledSeconds(kSpeedEffectSeconds);
    if (engine::GameObject* effect = addSpeedEffect.get()) effect->SetActive(false);
    speedShowing_ = false;
}

void GameCameraFllow::FinishCamAnim(const engine::Vector3& /*endPos*/) {
    finishing_ = true;
    StartCoroutine("GameSuccess", GameSuccess());
    StopCoroutine("CongratulationPs");
    StartCoroutine("CongratulationPs", CongratulationPs());
}

engine::Routine GameCameraFllow::CongratulationPs() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("Victory01");
    if (engine::GameObject* ps = congratulationPs.get()) ps->SetActive(true);
    co_await engine::wait::Seconds(kCongratulationSeconds);
    if (engine::GameObject* ps = congratulationPs.get()) ps->SetActive(false);
}

engine::Routine GameCameraFllow::GameSuccess() {
    co_await engine::wait::Seconds(kFinishShot);
    finishing_ = false;
    GameController* hub = GameController::Instance();
    if (!hub) co_return;
    switch (hub->gameModel) {
        case GameModel::Multiplayer: {
            engine::GameObject* target = followTarget.get();
            CarController* car = target ? target->GetComponent<CarController>() : nullptr;
            hub->MultiplayerSuccess(car ? car->rank : 0);
            break;
        }
        case GameModel::normal:
            hub->GameSuccess();
            if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
            break;
        case GameModel::Infinite:
            break;
    }
}

void GameCameraFllow::LateUpdate() {
    // The finish shot holds the camera while the car slides past.
    if (finishing_) return;
    Place(std::min(1.0f, 6 * engine::Time::deltaTime()));
}

// Moves `follow` of the way to the place behind the car; 1 jumps there.
void GameCameraFllow::Place(float follow) {
    engine::GameObject* target = followTarget.get();
    if (!target || !target->activeInHierarchy()) return;
    const engine::Vector3 car = target->transform().position();
    const engine::Vector3 goal = car + engine::Vector3(-kBack, kHeight, kSide);
    engine::Transform& t = transform();
    const engine::Vector3 now = t.position();
    t.setPosition(now + (goal - now) * follow);
    // Looking down at the car and a little ahead of it, so the next corner is in view.
    t.LookAt(t.position() + (car + engine::Vector3(6, 0, -6) - goal));
}

}  // namespace game
