#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/racing/results/RaceResultPanel.h"
#include "game/racing/results/RankItem.h"

namespace game {

class GameData;

// The result of a race against AI cars. A win lists the finishing order row by row (opponents
// that finish later fill their own rows), pays diamonds for places 1 to 3, feeds the streak
// that moves the opponents' difficulty and the stored win and failure counts that pick later
// roads' corner walls, and advances the level race; a fail counts the failure. The reward is
// taken once: collected (x1), after a rewarded ad (x3) or bought (x5). As the level race's
// result, a win stores its level advance and the reward it owes at once (after the tutorial).
// A place that pays names its reward. One that pays nothing (4th and later) offers only the way
// back, and like a fail shows "x0" only beside the try car's row, not beside the store's (the
// paid offers on).
class MultiResultPanel : public RaceResultPanel {
  public:
    static constexpr double kRowSeconds = 0.3;

    // Scene values, set by the template.
    engine::Ref<engine::GameObject> pay, diamonds;
    engine::Ref<engine::Text> resultTxt;
    engine::Ref<engine::Button> doubleBtn;
    engine::Ref<engine::GameObject> victoryTxt, failTxt;
    std::vector<engine::Ref<RankItem>> rankItems;
    // The store row's five-fold purchase, offered only for a reward above 0.
    engine::Ref<engine::GameObject> payRewardBtn;
    // The card, as high as `listedHeight` with the finishing list of every row and the reward
    // line, `rowPitch` less for each row the race cannot fill and `rewardLineHeight` less
    // without the line; `shortHeight` without the list, `rewardLineHeight` more where a fail
    // shows the line.
    engine::Ref<engine::RectTransform> card;
    float listedHeight = 0, shortHeight = 0, rewardLineHeight = 0, rowPitch = 0;

    // The streak after a finish at `place`: places 1 and 2 count up, later ones down; a change
    // of direction starts again from 0 with the difficulty back at 3.
    static void StepStreak(int place, GameData& profile);

    void ChallengeSuccess(int rankResult);
    void ChallengeFail();
    // An opponent that finished while the list shows fills its row.
    void DisplayAIRank(int rank, const std::string& name);
    void OnEnter() override;
    void Start() override;

    void RewardBtnClick();
    void DoubleBtnClick();
    void PayForReward();
    void OnFuHuoBtnClick();
    void OnShopBtnClick();
    void OnTryCarBtnClick();

  private:
    engine::Routine DisplayRank(int rankResult);
    // Sizes the card for the result: with room for `rows` rows of the list (a win), or
    // without the list for 0 (a fail).
    void FitCard(int rows);
    // The rows the race can fill: the player and the opponents, at most the list's rows.
    int FieldRows(int rankResult);
};

}  // namespace game
