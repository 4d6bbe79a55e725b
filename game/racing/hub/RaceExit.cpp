/*
 * Closes the race HUD, brings up the main screen, then resets the race camera's weather and the
 * weather sound. Each part is looked up separately and skipped when missing, so the others still
 * run.
 */
#include "game/racing/hub/RaceExit.h"

#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/track/road/MapCreater.h"

namespace game::race_exit {

void BackToMainScreen() {
    if (auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel)) hud->OnExit();
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel)) {
        main->OnEnter();
        main->ShowMainPanel();
    }
    GameController* hub = GameController::Instance();
    MapCreater* map = hub ? hub->mapCreater.get() : nullptr;
    engine::GameObject* camera = map ? map->carCam.get() : nullptr;
    // A null hub, road builder or camera carries through the chain to here and skips only the
    // weather reset.
    if (auto* weather = camera ? camera->GetComponent<CarChallengeControl>() : nullptr) {
        weather->SetLightNoTweener(false);
        weather->UpdateWeather(0, true);
    }
    if (SoundControl* sound = SoundControl::Instance()) sound->StopWeatherBG();
}

}  // namespace game::race_exit
