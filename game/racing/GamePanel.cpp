/*
 * Runs the HUD's two timed routines: the countdown that starts the car and the revive offer that
 * can end the race. Each is started under a name, and the one running under that name is stopped
 * first, so two never overlap. An open offer closes in one of two ways, by Revive or by running
 * out, and the hub's mode picks the call that follows.
 */
#include "game/racing/GamePanel.h"

#include "engine/base/Log.h"
#include "game/racing/GameController.h"
#include "game/track/MapCreater.h"

namespace game {

void GamePanel::OnEnter() {
    // Has to come before StartTimer, which does nothing while the object is inactive.
    gameObject().SetActive(true);
    StartTimer();
}

void GamePanel::OnExit() {
    StopAllCoroutines();
    // The stopped offer routine can no longer clear this flag itself.
    continueShown = false;
    gameObject().SetActive(false);
}

void GamePanel::InitGrogress(const engine::Vector3& startpos, const engine::Vector3& finishpos,
                             engine::GameObject& car, GameModel gamemodel) {
    startPos = startpos;
    finishPos = finishpos;
    carTrans = &car;
    gameModel = gamemodel;
}

void GamePanel::StartTimer() {
    if (!gameObject().activeInHierarchy()) return;
    StopCoroutine("CountDown");
    StartCoroutine("CountDown", CountDown());
}

engine::Routine GamePanel::CountDown() {
    for (const char* digit : {"3", "2", "1"}) {
        engine::Log::Info(std::string("倒计时 ") + digit);
        co_await engine::wait::Seconds(kCountStep);
    }
    GameController* hub = GameController::Instance();
    MapCreater* map = hub ? hub->mapCreater.get() : nullptr;
    // Reached after three steps of 0.55 s, 1.65 s from the start of the countdown.
    if (map) map->SureCarStart();
}

void GamePanel::DisplayContinuePanel() {
    continueShown = true;
    StopCoroutine("ContinueCountDown");
    StartCoroutine("ContinueCountDown", ContinueCountDown());
}

void GamePanel::Revive() {
    if (!continueShown) return;
    continueShown = false;
    // Left running, the timer would still open the fail result after the car is back on the road.
    StopCoroutine("ContinueCountDown");
    GameController* hub = GameController::Instance();
    MapCreater* map = hub ? hub->mapCreater.get() : nullptr;
    if (!map) return;
    if (hub->gameModel == GameModel::Multiplayer) {
        map->MultiContinueGame();
    } else {
        map->ContinueGame();
    }
}

engine::Routine GamePanel::ContinueCountDown() {
    co_await engine::wait::Seconds(kOfferSeconds);
    continueShown = false;
    GameController* hub = GameController::Instance();
    if (!hub) co_return;
    if (hub->gameModel == GameModel::Multiplayer) {
        hub->MultiplayerGameOver();
    } else {
        hub->GameOver();
    }
}

}  // namespace game
