#pragma once

#include "engine/base/Decimal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/economy/popups/PopupOwed.h"
#include "game/economy/popups/RewardPopUp.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The level-up pop-up: the new player level, the slots the level-up added and the level's coin
// and diamond reward, collected as it is or doubled after a rewarded ad. A second level-up
// before the reward is collected adds its reward to the one pending, so none is lost. The
// pending reward is stored as owed (popup_owed) from the frame of the level-up to the frame of
// its collect.
class LevelUpPanel : public RewardPopUp {
  public:
    engine::Ref<engine::Text> levelTxt;
    // The three reward lines; each has its amount text as first child.
    engine::Ref<engine::GameObject> coinReward, diamondReward, planeReward;
    engine::Ref<engine::Text> coinrewardTxt, diamondrewardTxt, planerewardTxt;
    engine::Ref<engine::Button> rewardBtn;
    engine::Ref<engine::Button> doubleBtn;
    // The reward pending until it is collected.
    engine::Decimal coinNum;
    engine::Decimal diamondNum;

    // Whether a reward waits to be collected.
    bool Pending() const { return pending_; }

    // Fills the open pop-up: the slots the level-up added, the coins and diamonds of the new
    // level (added to a reward still pending).
    virtual void GetReward(int addPlaneNum, const engine::Decimal& coinNum, int diamondNum);
    // Fills the open pop-up with a reward an earlier run left owed.
    void ShowOwed(const popup_owed::LevelUpReward& owed);
    // Collects the pending reward once, or twice after a rewarded ad.
    void RewardBtnClick();
    void DoubleBtnClick();
    void CloseBtnClick();

  protected:
    void BindParts() override;

  private:
    // The lines, the buttons and the level of the pending reward; coins fly when
    // `flyCoins` is above 0.
    void ShowPending(const engine::Decimal& flyCoins);
    void Grant(int times, engine::Button* from);

    int planeNum_ = 0;
    bool pending_ = false;
};

}  // namespace game
