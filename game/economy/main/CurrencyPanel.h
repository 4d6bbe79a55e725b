#pragma once

#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"

namespace engine {
class Button;
}

namespace game {

// A small dialog of the currencies with a close button and nothing else; no flow of the game
// opens it. Opening shows the banner ad and closing removes it; no animation, no sound.
class CurrencyPanel : public BasePanel {
  public:
    engine::Ref<engine::Button> closeBtn;

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    bool bound_ = false;
};

// Registers "UI/CurrencyPanel": a small card ("Body") with its title and the close button
// "Body/CloseBtn". Safe to call again.
void RegisterCurrencyPanelTemplate();

}  // namespace game
