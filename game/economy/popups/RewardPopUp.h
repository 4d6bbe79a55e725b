#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The frame the level-up and new-car pop-ups share: their own counters (refreshed each time
// the pop-up shows), the "level_up" sound and the fade-and-pop on entry, the banner while open,
// and the closing guard that ignores presses from the start of the exit until it is hidden.
class RewardPopUp : public BasePanel {
  public:
    engine::Ref<engine::Text> coinTxt, currencyTxt, diamondTxt;
    // The scaled body of the pop-up.
    engine::Ref<engine::GameObject> panelRoot;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    void OnEnable() override;
    void OnEnter() override;
    void OnExit() override;
    // While the pop-up shows: its coin counter.
    void UpdateCoin(double coinnum) override;

  protected:
    // Finds the template's parts and binds the buttons, once: an inactive pop-up is first woken
    // by its own opening, or filled before it is. Every later call does nothing, so that a button
    // never gets a second listener (one tap, one grant or ad).
    void Bind();
    // The pop-up's own parts and buttons, bound by the first Bind.
    virtual void BindParts() {}

  private:
    bool bound_ = false;
    FadePop pop_;
};

}  // namespace game
