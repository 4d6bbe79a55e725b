#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/BasePanel.h"

namespace game {

class GameController;

// The result of a level race. A win shows the diamonds of the level's road row and moves the
// player to the next level (3000 is the last); the reward is taken once: collected (x1), after
// a rewarded ad (x3) or bought (x5). A fail counts towards the try-car offer. Every way out ends
// the race and returns to the main screen.
//
// Each result pays at most once: a late ad or purchase answer, or a second press, after the
// reward was taken (or after the panel was left) pays nothing. A bought reward is saved at once.
// Once the tutorial is done, a win stores its level advance and the reward it owes
// (result_owed) at once, and taking the reward ends the debt with the save that pays it; a game
// gone with the win on screen is paid at its next start.
class ResultPanel : public BasePanel {
  public:
    static constexpr int kLastLevel = 3000;
    static constexpr int kAdTimes = 3, kPayTimes = 5;

    enum class Shown { None, Win, Fail };

    // Scene values, set by the template.
    engine::Ref<engine::Text> coinTxt, diamondTxt, levelTxt;
    // The pop-up counters' third total.
    engine::Ref<engine::Text> currencyTxt;
    engine::Ref<engine::Button> mainBtn, rewardBtn, tripleBtn;
    engine::Ref<engine::GameObject> victoryImg, failImg;
    engine::Ref<engine::GameObject> rewardDiamondObj;
    engine::Ref<engine::Text> rewardDiamondTxt;
    // What this win pays once; 0 on a fail and where the road has no row ("x0").
    int rewardDiamondNum = 0;

    // The win of the current level: fills the screen, advances the level, pays nothing yet.
    virtual void ChallengeSuccess();
    // The loss: fills the screen and counts the failure.
    virtual void ChallengeFail();
    // Shows the panel and runs the interstitial pacing check.
    void OnEnter() override;
    // Hides the panel, ends the race's set-up, closes the banner.
    void OnExit() override;
    // Redraws the two totals, shown or not.
    void UpdateCoin(double coin) override;

    void MainBtnClick();
    void RewardBtnClick();
    void TripleBtnClick();
    void PayForReward();

    // The result on screen (None once the panel was left).
    Shown shown() const { return shown_; }

    // The cross-promotion picture (a scene value), handed to the ad service at creation.
    engine::Ref<engine::Image> hutuiImg;

    void Awake() override;

  private:
    GameController* GameContrl();
    void FillTotals();
    // Pays `times` x the reward, once per win; false when it was taken already.
    bool TakeReward(int times);
    void BackToMain();

    engine::Ref<GameController> gameController_;
    Shown shown_ = Shown::None;
    bool rewardOpen_ = false;
    bool bound_ = false;
};

}  // namespace game
