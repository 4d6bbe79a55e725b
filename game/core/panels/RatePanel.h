#pragma once

#include <functional>
#include <string>

#include "game/core/ui/BasePanel.h"

namespace game {

// A rating pop-up (rate now, or close). It has no panel type: the panel manager never loads
// it, and it shows wherever its template is placed.
class RatePanel : public BasePanel {
  public:
    // The analytics event sink (the ad service's by default) and the store page of the game.
    std::function<void(const std::string& event)> sendEvent;
    std::function<void()> rateGame;

    RatePanel();

    void Awake() override;
    void OnExit() override;
    void CloseBtnClick() { OnExit(); }
    void Rate();
};

}  // namespace game
