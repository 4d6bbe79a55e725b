/*
 * Runs the race camera around a replaceable follow rig. Start prepares one reusable boost effect;
 * Init swaps the rig and hands it the camera for each run. FinishCamAnim freezes the rig and
 * starts two separate waits, one leading to the result and one ending the celebration.
 */
#include "game/racing/world/GameCameraFllow.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/services/SoundControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"

namespace game {

void GameCameraFllow::Start() {
    engine::GameObject* target = followTarget.get();
    car = target ? target->GetComponent<CarController>() : nullptr;
    engine::Ref<GameCameraFllow> self(this);
    auto effect = [self](bool on) {
        if (!self) return;
        if (engine::GameObject* e = self->addSpeedEffect.get()) e->SetActive(on);
    };
    // Kept after it completes (no auto-kill) so that AddSpeedCam can restart the same sequence,
    // and run on unscaled time so that slowed game time doesn't stretch the effect.
    camSequence = engine::Sequence::Create();
    camSequence.InsertCallback(0, [effect] { effect(true); })
        .AppendInterval(kSpeedEffectSeconds)
        .SetUpdate(true)
        .SetAutoKill(false)
        .SetLink(*this)
        .OnComplete([effect] { effect(false); });
    camSequence.Pause();
}

void GameCameraFllow::Init() {
    // A result still waiting from the last finish shot must not open during the new run.
    StopCoroutine("GameSuccess");
    engine::Scene* s = scene();
    if (!s) return;
    if (engine::GameObject* old = rigInstance.get()) {
        // Off at once, so it moves the camera no more in this frame.
        old->SetActive(false);
        s->Destroy(*old);
    }
    rigInstance = engine::Instantiate(*s, rigTemplate);
    if (engine::GameObject* rig = rigInstance.get()) rig->SetActive(true);
    // This pose lasts only while the rig can't place the camera, as when the car is inactive;
    // otherwise Follow overrides it at once.
    transform().setPosition(kStartPosition);
    transform().setEulerAngles(kStartRotation);
    CameraFollowRig* rig = Rig();
    engine::GameObject* target = followTarget.get();
    if (!rig) {
        engine::Log::Error("race camera: the rig template \"" + rigTemplate +
                           "\" has no follow rig");
        return;
    }
    if (target) rig->Follow(*target, gameObject());
}

CameraFollowRig* GameCameraFllow::Rig() const {
    engine::GameObject* rig = rigInstance.get();
    return rig ? rig->GetComponent<CameraFollowRig>() : nullptr;
}

void GameCameraFllow::AddSpeedCam() {
    // Ignoring a boost during the effect also keeps speedUps equal to the number of effects begun.
    if (!camSequence || camSequence.IsPlaying()) return;
    ++speedUps;
    camSequence.Restart();
}

void GameCameraFllow::FinishCamAnim(const engine::Vector3& /*endPos*/) {
    if (CameraFollowRig* rig = Rig()) rig->hold = true;
    // The result comes after 3.5 s while the particles run for 6 s, so each has its own routine.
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
    GameController* hub = GameController::Instance();
    if (!hub) co_return;
    switch (hub->gameModel) {
        case GameModel::Multiplayer: {
            CarController* driver = car.get();
            // Start may have found no car, so it is looked up again; with still no driver the rank
            // passed is 0.
            if (!driver) {
                engine::GameObject* target = followTarget.get();
                driver = target ? target->GetComponent<CarController>() : nullptr;
            }
            hub->MultiplayerSuccess(driver ? driver->rank : 0);
            break;
        }
        case GameModel::normal:
            hub->GameSuccess();
            if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
            break;
        // An endless run gets no result from this shot.
        case GameModel::Infinite:
            break;
    }
}

}  // namespace game
