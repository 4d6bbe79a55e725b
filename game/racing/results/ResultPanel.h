#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/racing/results/RaceResultPanel.h"

namespace game {

// The result of a level race. A win shows the diamonds of the level's road row and moves the
// player to the next level (3000 is the last); the reward is taken once: collected (x1), after
// a rewarded ad (x3) or bought (x5). A fail counts towards the try-car offer. Every way out ends
// the race and returns to the main screen.
//
// A bought reward is saved at once. Once the tutorial is done, a win stores its level advance
// and the reward it owes (result_owed) at once, and taking the reward ends the debt with the
// save that pays it; a game gone with the win on screen is paid at its next start.
class ResultPanel : public RaceResultPanel {
  public:
    // Scene values, set by the template.
    engine::Ref<engine::Text> coinTxt, diamondTxt, levelTxt;
    // The pop-up counters' third total.
    engine::Ref<engine::Text> currencyTxt;
    engine::Ref<engine::Button> tripleBtn;
    engine::Ref<engine::GameObject> victoryImg, failImg;
    // The card, `fullHeight` high with the reward line and `failHeight` without it; a shorter
    // card keeps its top edge, under the counters.
    engine::Ref<engine::RectTransform> card;
    float fullHeight = 0, failHeight = 0;

    // The win of the current level: fills the screen, advances the level, pays nothing yet.
    virtual void ChallengeSuccess();
    // The loss: fills the screen and counts the failure.
    virtual void ChallengeFail();
    // Shows the panel and runs the interstitial pacing check.
    void OnEnter() override;
    // Redraws the two totals, shown or not.
    void UpdateCoin(double coin) override;

    void RewardBtnClick();
    void TripleBtnClick();
    void PayForReward();

  private:
    void Bind();
    void FillTotals();
    // Sizes the card for the result: a win's with the reward line, or a fail's without.
    void FitCard(bool win);
};

}  // namespace game
