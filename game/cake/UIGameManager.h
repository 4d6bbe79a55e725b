#pragma once

#include <string>
#include <vector>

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
    engine::Ref<engine::GameObject> winAnimator;  // the result screen
    engine::Ref<engine::Text> gameStateText, levelText, ratingText, appricateText, getStarText;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<Stars> stars;
    engine::Ref<engine::Text> matchText;
    engine::Ref<engine::Image> matchFill;
    engine::Ref<engine::GameObject> NextBtn, SkipBtn, appraiseBtn, threeStarBtn, starObj;
    engine::Ref<engine::Text> timeText, matchsText, averageText;
    engine::Ref<engine::GameObject> shopPanel;

    void ChangeFill(float fill);
    void SetLevel(int level);
    void UpdateRating(int stars);
    void UpdateStars(int amount);
    // The prompt to scrape the icing smooth.
    void ChangeToSmoothing();
    // The result screen for the match and the stars earned.
    void Win(float match, int starAmount);
    void GetThreeStar(bool isShow);
    void ShowStarObj();
    void HideThreeStar();
    // The shop button: opens the shop.
    void ShopShow();
    void ReloadCount();

    // What the prompt says while it changes; the animation is a pop of its scale.
    int promptChanges() const { return promptChanges_; }

  private:
    static void Place(engine::GameObject& button, float scale, float x, float y);
    int promptChanges_ = 0;
};

}  // namespace game::cake
