#pragma once

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/BasePanel.h"

namespace game {

class GameController;

// What the level race's and the AI race's results share: a win's diamond reward, taken once
// (collected, after a rewarded ad or bought), the way back to the main screen that every way
// out takes, and the exit.
//
// Each result pays at most once: a late ad or purchase answer, or a second press, after the
// reward was taken (or after the panel was left) pays nothing, and a reward of 0 is not sold.
class RaceResultPanel : public BasePanel {
  public:
    static constexpr int kLastLevel = 3000;
    static constexpr int kAdTimes = 3, kPayTimes = 5;

    enum class Shown { None, Win, Fail };

    // Scene values, set by the template.
    engine::Ref<engine::Button> mainBtn, rewardBtn;
    engine::Ref<engine::GameObject> rewardDiamondObj;
    engine::Ref<engine::Text> rewardDiamondTxt;
    // The cross-promotion picture, handed to the ad service at creation.
    engine::Ref<engine::Image> hutuiImg;
    // What this result pays once; 0 on a fail.
    int rewardDiamondNum = 0;

    void Awake() override;
    // Hides the panel (its routines end), ends the race's set-up, closes the banner.
    void OnExit() override;
    // Back to the main screen from a result on screen.
    void MainBtnClick();

    // The result on screen (None once the panel was left).
    Shown shown() const { return shown_; }

  protected:
    // Shows or hides a part of the template; a part that is not there is passed over.
    template <class T>
    static void Show(const engine::Ref<T>& part, bool on) {
        if (T* p = part.get()) p->gameObject().SetActive(on);
    }
    static void Show(const engine::Ref<engine::GameObject>& object, bool on) {
        if (engine::GameObject* o = object.get()) o->SetActive(on);
    }

    GameController* GameContrl();
    // Binds the back and collect buttons and `ad` once, the first time a result shows.
    void BindButtons(engine::Button* ad, std::function<void()> onCollect,
                     std::function<void()> onAd);
    // The result now on screen; a win opens its reward.
    void SetShown(Shown shown);

    // Collect and ad: takes `times` x the reward and goes back to the main screen; the
    // diamonds fly from `from` when any were paid, and are saved at once after the tutorial.
    // False when nothing was taken (taken before, or no win on screen).
    bool Collect(int times, const engine::Button* from);
    // A rewarded ad for `kAdTimes` x the reward; when it pays and the reward was still open,
    // `paid` gets the diamonds paid.
    void WatchAdForReward(engine::Ref<engine::Button> from, std::function<void(int paid)> paid);
    // The five-times purchase for one yuan, reported under `event`; the diamonds fly from
    // `from`. Nothing is sold once the reward was taken, nor for a reward of 0.
    void BuyFiveTimes(const std::string& event, engine::Ref<engine::Button> from);

  private:
    // Pays `times` x the reward, once per win; false when it was taken already.
    bool TakeReward(int times);
    void BackToMain();

    engine::Ref<GameController> gameController_;
    Shown shown_ = Shown::None;
    bool rewardOpen_ = false;
    bool bound_ = false;
};

}  // namespace game
