#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"

namespace engine {
class Button;
}

namespace game {

// A panel with only a close button: entering shows it, leaving hides it. Nothing in the game
// opens it.
class LuckyPanel : public BasePanel {
  public:
    engine::Ref<engine::Button> closeBtn;

    void Awake() override;
    void OnEnter() override { gameObject().SetActive(true); }
    void OnExit() override { gameObject().SetActive(false); }

  private:
    bool bound_ = false;
};

}  // namespace game
