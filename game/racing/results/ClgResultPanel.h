#pragma once

#include "engine/base/Decimal.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/BasePanel.h"

namespace game {

// The result of an endless run: the coins and diamonds picked up on the road and the distance
// driven. The distance is stored as the last run's (the profile keeps the best); the pickups
// are paid once, collected (x1) or after a rewarded ad (x2), and either way leads back to the
// main screen. The road of the run stays until the next race starts.
//
// A result pays at most once: a second press or a late ad answer pays nothing. The ad button
// shows only when ads are allowed and the run picked something up. The pickups are owed
// (result_owed) from the save of the run's end, in place of the run's ticket, until taken.
class ClgResultPanel : public BasePanel {
  public:
    static constexpr int kAdTimes = 2;

    // Scene values, set by the template.
    engine::Ref<engine::Text> coinTxt, diamondTxt, lengthTxt;
    engine::Ref<engine::Button> rewardBtn, doubleBtn;

    // What this result pays once.
    engine::Decimal rewardDiamondNum;
    engine::Decimal rewardCoinNum;
    // The interstitial pacing of the level-style win entry.
    int insertTimes = 0;
    int startLevel = 1;
    int interval = 3;

    // The run is over: fills the screen, records the distance and saves.
    void ChallengeEnd();
    // A level-style win entry for a template button; no game flow reaches it.
    void ChallengeSuccess();

    void OnEnter() override;
    void OnExit() override;
    // The hub's coin event never reaches this panel.
    void UpdateCoin(double /*coin*/) override {}

    void RewardBtnClick();
    void DoubleBtnClick();

    // Whether the reward is still to be taken.
    bool rewardOpen() const { return rewardOpen_; }

    // The cross-promotion picture (a scene value), handed to the ad service at creation.
    engine::Ref<engine::Image> hutuiImg;

    void Awake() override;
    // Reads the online parameters StartLevel and Interval.
    void Start() override;

  private:
    // Pays `times` x the pickups and goes back to the main screen; false once taken.
    bool TakeReward(int times);

    bool rewardOpen_ = false;
    bool bound_ = false;
};

namespace race_panels {
// The drawn template of the endless result, on `root` (a stretched, inactive panel root).
void BuildClgResultPanel(engine::GameObject& root);
}  // namespace race_panels

}  // namespace game
