#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cake/Singleton.h"

namespace game::cake {

// A row of star pictures: the first n lit.
class Stars : public engine::Component {
  public:
    engine::Color activeColor{1, 0.76f, 0, 1}, inactiveColor{0.8f, 0.8f, 0.8f, 1};
    std::vector<engine::Ref<engine::Image>> stars;
    void SetStars(int amount);
};

// The mini-game's HUD (level, banked stars, fill bar, prompt) and its result screen.
class UIGameManager : public Singleton<UIGameManager> {
  public:
    // The result screen; its Animation plays "Win" (CakeAnimations.h) as it appears.
    engine::Ref<engine::GameObject> winAnimator;
    engine::Ref<engine::Text> gameStateText, levelText, ratingText, appricateText, getStarText;
    engine::Ref<engine::Image> fillImage;  // a RoundedBar (FillBar.h)
    engine::Ref<Stars> stars;
    engine::Ref<engine::Text> matchText;
    engine::Ref<engine::Image> matchFill;  // a RoundedBar
    engine::Ref<engine::GameObject> NextBtn, SkipBtn, appraiseBtn, threeStarBtn, starObj;
    engine::Ref<engine::Text> timeText, matchsText, averageText;
    // The prompt's animator, taken from the prompt text's object when the HUD wakes.
    engine::Ref<engine::Animation> gameStateAnim;
    engine::Ref<engine::GameObject> shopPanel;
    // The all-stars video offer, shown on a two-star result, the one it can raise.
    engine::Ref<engine::GameObject> allStarsBtn;

    void Awake() override;
    // Between the prompt's pops it breathes ("Idle").
    void Update() override;

    void ChangeFill(float fill);
    void SetLevel(int level);
    void UpdateRating(int stars);
    // The result's star row; at three the all-stars offer has nothing left to give and hides.
    void UpdateStars(int amount);
    // The prompt to scrape the icing smooth, with the animator's "Change" trigger.
    void ChangeToSmoothing();
    // The result screen for the match and the stars earned.
    void Win(float match, int starAmount);
    void GetThreeStar(bool isShow);
    void ShowStarObj();
    void HideThreeStar();
    // The shop button: opens the shop.
    void ShopShow();
    void ReloadCount();

  private:
    static void Place(engine::GameObject& button, float scale, float x, float y);
};

}  // namespace game::cake
