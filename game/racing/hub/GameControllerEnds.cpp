// The race hub's routing of the ends of a race, and the play-time report.
#include <cstdio>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/core/ui/UIManager.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultOwed.h"
#include "game/racing/results/ResultPanel.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

// The callers below test the result for null, so a race end whose panel is missing passes without
// effect.
template <class Panel>
Panel* Get(PanelType type) {
    return UIManager::Instance().GetPanel<Panel>(type);
}

}  // namespace

void GameController::Start() {
    // A result left on screen (or an endless run cut short) by a killed game is paid now.
    result_owed::PayOwed();
    // Comes after the owed result is paid; any isGuide other than 0 skips the opening animation.
    if (isGuide == 0) {
        if (GuidePanel* guide = guidePanel.get()) guide->FirstGuideAnim();
    }
}

void GameController::Update() {
    // The ad layer sees the same key: one quit path, so the quit happens once.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        AdManager::BackKeyQuit();
        // Leaving here also skips the timers, so the frame of the key press adds nothing to
        // calTimer.
        return;
    }
    // Overwritten with the clock since start-up, whereas calTimer sums frame times and restarts at
    // each report.
    TotalTimer = static_cast<float>(engine::Time::realtimeSinceStartup());
    calTimer += engine::Time::deltaTime();
    // The test is >, so the report numbered kMaxPlayTimeReports still goes out; after it only the
    // two timers keep running.
    if (thirtySecondTimes > kMaxPlayTimeReports) return;
    // The wait is counted from the previous report and grows by 30 seconds each time: at count 2,
    // calTimer must pass 60 and the event carries "60".
    if (calTimer > 30.0f * thirtySecondTimes) {
        calTimer = 0;
        char share[32];
        // GameTimer as a fraction of the time since start-up: 84 of 120 seconds gives "0.7". The
        // test keeps a zero clock from being divided by.
        std::snprintf(share, sizeof share, "%.1f", TotalTimer > 0 ? GameTimer / TotalTimer : 0.0f);
        QvAdManager::Event("playtime1", std::to_string(30 * thirtySecondTimes), share);
        thirtySecondTimes += 1;
    }
}

void GameController::GameSuccess() {
    if (auto* result = Get<ResultPanel>(PanelType::ResultPanel)) result->ChallengeSuccess();
}

void GameController::MultiplayerSuccess(int rankresult) {
    if (auto* result = Get<MultiResultPanel>(PanelType::MultiResultPanel)) {
        result->ChallengeSuccess(rankresult);
    }
}

void GameController::GameOver() {
    if (auto* result = Get<ResultPanel>(PanelType::ResultPanel)) result->ChallengeFail();
}

void GameController::MultiplayerGameOver() {
    if (auto* result = Get<MultiResultPanel>(PanelType::MultiResultPanel)) result->ChallengeFail();
}

void GameController::ChallengeGameOver() {
    if (auto* result = Get<ClgResultPanel>(PanelType::ClgResultPanel)) result->ChallengeEnd();
}

void GameController::DiaplayContinuePanel() {
    if (auto* hud = Get<GamePanel>(PanelType::GamePanel)) hud->DisplayContinuePanel();
}

// The camera is reached through the road builder's carCam; without builder, camera or follow
// component the finish shot is skipped.
void GameController::FinishCamAnim(const engine::Vector3& endPos) {
    engine::GameObject* camera = nullptr;
    if (MapCreater* map = mapCreater.get()) camera = map->carCam.get();
    if (!camera) return;
    if (auto* follow = camera->GetComponent<GameCameraFllow>()) follow->FinishCamAnim(endPos);
}

}  // namespace game
