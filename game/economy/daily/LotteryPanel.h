#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/services/TimerService.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"
#include "game/economy/daily/LotteryGift.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MainPanel;

// The slot-reel lottery: a draw costs 5 diamonds, or a rewarded ad that uses one of 3 free
// draws (all 3 come back together 8 hours after the first is used). The reel scrolls to the
// drawn prize and a prize pop-up collects it. A paid draw is stored as owed from the moment it
// is paid and the drawn prize from the moment it is drawn, so a kill before collecting loses
// nothing: the next start pays what is owed (lottery::PayOwedPrize).
class LotteryPanel : public BasePanel {
  public:
    using LotteryGift = game::LotteryGift;

    static constexpr const char* kCountdownTimer = "LotteryPanelTime";
    static constexpr const char* kStopTimer = "WaitStopLottery";

    engine::Ref<engine::Button> rewardBtn, doubleBtn, closeBtn, openDescBtn, closeDescBtn,
        getReward;
    engine::Ref<engine::Text> freeCount, freeTime;
    engine::Ref<engine::RectTransform> rewardImg;
    float startPosY = 2430;
    float gridHigh = 270;
    int gridNum = 12;
    float moveTime = 2;
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::GameObject> descPanel, DescpanelRoot;
    engine::Ref<engine::GameObject> getrewardPanel, getrewardpanelRoot;
    // One prize picture per prize kind 0..5, in kind order.
    std::vector<engine::Ref<engine::GameObject>> rewards;
    LotteryGift lotteryGift = LotteryGift::none;

    // The draw's random sources: an integer in [lo, hi) and a float in [lo, hi], both ends
    // possible. The shared generator unless set.
    std::function<int(int lo, int hi)> randomInt;
    std::function<float(float lo, float hi)> randomFloat;

    bool Closing() const { return pop_.Closing(); }
    bool DescClosing() const { return descPop_.Closing(); }
    bool getrewardClosing() const { return rewardPop_.Closing(); }

    void Awake() override { Bind(); }
    // Shows the buttons, hides both pop-ups and puts the strip back at its start.
    void OnEnable() override;
    void OnDestroy() override;
    // Pops in, shows the free draws and their countdown, the ad button where ads are, the banner.
    void OnEnter() override;
    // Pops out (ignored while closing); at its end the main screen's prize banner shows.
    void OnExit() override;
    void CloseBtnClick();

    // A draw for 5 diamonds ("钻石不足" with fewer).
    void RewardBtnClick();
    // A draw for a rewarded ad, using a free draw ("免费次数不足" with none left).
    void DoubleBtnClick();
    // Starts the reel without payment: the buttons hide and the stop comes 0.2 to 0.5 s later.
    void StartLottery();
    // Draws the prize and scrolls the strip to it; the prize pop-up opens at the end.
    void StopLottery();
    // Pays the current prize and shows the buttons again.
    void GetReward();

    void SyncCount();
    // One step of the refill countdown (the handler of the 1 s timer).
    void SetTimeTest(const TimerArgs& args = {});
    void RecoverPosY();

    void DescOnEnter();
    void DescOnExit();
    void getrewardOnEnter();
    void getrewardOnExit();

  private:
    void Bind();
    void ShowButtons(bool on);
    void ShowAdButton();
    MainPanel* Main() const;
    int RandomInt(int lo, int hi) const;

    bool bound_ = false;
    FadePop pop_, descPop_, rewardPop_;
};

}  // namespace game
