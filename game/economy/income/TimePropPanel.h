#pragma once

#include <array>
#include <string>

#include "engine/base/Decimal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The income props: 4 hours, 1 day or 2 days of the grid's output per second (before the
// multiplier) paid at once, for 55, 255 or 430 diamonds. The amounts are fixed when the panel
// opens; a prop can be bought again at once. While the grid earns nothing the props are not
// sold: their buttons are grey and a press only toasts.
class TimePropPanel : public BasePanel {
  public:
    static constexpr int kCoinIcons = 100;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> rewardCoinTxt1, rewardCoinTxt2, rewardCoinTxt3;
    // The three buy buttons, bound to BuyBtn1Click ... BuyBtn3Click.
    std::array<engine::Ref<engine::Button>, 3> buyBtns;
    engine::Decimal reward1, reward2, reward3;

    void Awake() override;
    // Pops the panel in and fixes the three amounts from the grid's output now.
    void OnEnter() override;
    // Shrinks the panel away; no guard against a second close.
    void OnExit() override;
    void CloseBtnClick() { OnExit(); }
    // Each fixes its amount and answers it in the counters' number format.
    std::string GetReward4Hour();
    std::string GetReward1Day();
    std::string GetReward2Day();
    void BuyBtn1Click() { Buy(0); }
    void BuyBtn2Click() { Buy(1); }
    void BuyBtn3Click() { Buy(2); }

  private:
    engine::Decimal& Reward(int prop);
    std::string FixReward(int prop);
    void Buy(int prop);
    bool bound_ = false;
};

}  // namespace game
