#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/data/GameModel.h"

namespace game {

// The race HUD. Here only what a level race needs to run: the start countdown ("3", "2", "1",
// 0.55 s apart) that starts the car through race set-up, the revive offer's 3 s that end in the
// mode's fail result, and the points race set-up hands over. Its texts, progress bar, buttons
// and the revive purchase come with the HUD's own work.
class GamePanel : public BasePanel {
  public:
    static constexpr double kCountStep = 0.55;
    static constexpr double kOfferSeconds = 3;

    // Set by InitGrogress.
    engine::Vector3 startPos{0}, finishPos{0};
    engine::Ref<engine::GameObject> carTrans;
    GameModel gameModel = GameModel::normal;
    // The revive offer is open.
    bool continueShown = false;

    // Shows the HUD and starts the countdown.
    void OnEnter() override;
    void OnExit() override;
    // The race's start and finish points, the player car and the mode.
    void InitGrogress(const engine::Vector3& startpos, const engine::Vector3& finishpos,
                      engine::GameObject& car, GameModel gamemodel);
    // The start countdown again (after a level-race revive).
    void StartTimer();
    // Opens the revive offer; when it runs out, the mode's fail result.
    void DisplayContinuePanel();
    // Takes the revive offer (the ad or a bought revive): the car goes back on the road.
    void Revive();
    // Removes the opponents' markers.
    void ClearAll() {}

  private:
    engine::Routine CountDown();
    engine::Routine ContinueCountDown();
};

}  // namespace game
