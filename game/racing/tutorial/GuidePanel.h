#pragma once

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The first-race tutorial overlay. A new player sees two introduction screens ("GuideAnim1",
// then "GuideAnim2" once the road is built), starts the race from the second, and is taught
// the one button: hint triggers on the road switch the hint between releasing (going left)
// and holding (going right). From the second start on, every hint trigger and every wrong
// input pauses the game (time scale 0) with its picture until the right input comes. A death
// brings the second screen back for another attempt; a win hides the hint and the race ends
// like any level race.
class GuidePanel : public engine::Component {
  public:
    enum class GuideState { Left = 0, Right = 1 };
    static constexpr float kStartButtonDelay = 2.5f;
    static constexpr int kStartButtonIndex = 3;  // in anim2Objs

    // Scene values, set by the template.
    engine::Ref<engine::CanvasGroup> Cg;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Button> playBtn;
    std::vector<engine::Ref<engine::GameObject>> anim1Objs, anim2Objs;
    std::vector<engine::Ref<engine::GameObject>> guideTriggers;
    engine::Ref<engine::GameObject> guideImageLeft, guideImageRight;
    engine::Ref<engine::Text> gameTipTxt;

    bool isGameStart = false;
    bool isMouseDown = false;
    // Tutorial races started in this run.
    int GuideCount = 0;
    GuideState guideState = GuideState::Left;

    void Start() override;
    void Update() override;

    // The first screen (the hub's first frame while the tutorial is not done).
    void FirstGuideAnim();
    // The first screen's play button: builds the road and shows the second screen.
    void PlayBtnClick();
    // The second screen's start button: opens the race HUD, builds the race and starts it.
    void GamePlayBtnClick();
    void StartGuide();
    // From the hint triggers of the first race.
    void ChangeGuideToLeft();
    void ChangeGuideToRight();
    // The tutorial race was lost / a race was won (its hints and pauses end with the win).
    void GameFail();
    void GameSuccess();

  private:
    void ShowStartButtonLater();
    void Resume();
    void PauseWith(GuideState picture);
    void ShowPictures(bool left, bool right);
    void SetHint(const char* text);

    bool bound_ = false;
};

}  // namespace game
