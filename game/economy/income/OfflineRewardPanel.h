#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The offline income pop-up: collect the offered coins, collect twice as many after a rewarded
// ad (where ads are shown), or close and forfeit them. Collecting flies coins to the counter;
// the counter shows the new total when they land. Collecting stores the coins at once, and
// collecting or closing ends the offer's debt (OfflineRewardOwed) in the same frame.
class OfflineRewardPanel : public BasePanel {
  public:
    static constexpr int kCoinIcons = 100;

    engine::Ref<engine::Button> rewardBtn, doubleBtn, closeBtn;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> coinFactory;
    engine::Ref<engine::GameObject> panelRoot;
    double reward = 0;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    // A new offer of coins, shown in the counters' number format; each offer pays once.
    void SetReward(double _reward);
    void OnEnter() override;
    // Ignored while closing.
    void OnExit() override;
    // Both ignored while closing.
    void RewardBtnClick();
    void DoubleBtnClick();
    void CloseBtnClick();

  private:
    void Bind();
    void Collect(double coins);
    bool bound_ = false;
    bool collected_ = false;
    FadePop pop_;
};

}  // namespace game
