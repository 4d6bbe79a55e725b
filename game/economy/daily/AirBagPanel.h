#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"
#include "game/economy/daily/LotteryGift.h"

namespace engine {
class Button;
}

namespace game {

// The air drop's offer: one of two prizes, drawn anew at every opening (four free cars as gift
// boxes of type 2, or 60 s more of the x5 income boost), for 3 diamonds or a rewarded ad. Taken,
// the prize shows on the main screen's prize banner once the panel has closed; closed without
// taking, it is forfeit.
class AirBagPanel : public BasePanel {
  public:
    static constexpr int kPrice = 3;
    static constexpr int kCarCount = 4;
    static constexpr int kCarBoxType = 2;

    engine::Ref<engine::Button> rewardBtn, freeBtn, closeBtn;
    LotteryGift lotteryGift = LotteryGift::CarX4;
    // The pictures of the two prizes.
    engine::Ref<engine::GameObject> CarX4, SpeedUpX5;
    engine::Ref<engine::GameObject> panelRoot;
    // The prize draw: an integer in [lo, hi). The shared generator unless set.
    std::function<int(int lo, int hi)> randomInt;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    // Draws the prize and shows its picture.
    void OnEnable() override;
    void OnEnter() override;
    // Pops out (ignored while closing); at its end the main screen's prize banner shows.
    void OnExit() override;
    void CloseBtnClick();
    // The prize for 3 diamonds ("钻石不足" with fewer).
    void RewardBtnClick();
    // The prize for a rewarded ad.
    void FreeBtnClick();

  private:
    void Bind();
    void Take();
    bool bound_ = false;
    FadePop pop_;
};

// The super supply's offer, opened by a gift box of type 5: six free cars as gift boxes of
// type 1, for 4 diamonds where ads are not offered, else for a rewarded ad.
class SuperAirPanel : public BasePanel {
  public:
    static constexpr int kPrice = 4;
    static constexpr int kCarCount = 6;
    static constexpr int kCarBoxType = 1;

    engine::Ref<engine::Button> rewardBtn, freeBtn, closeBtn;
    engine::Ref<engine::GameObject> panelRoot;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    void OnEnter() override;
    void OnExit() override;
    void CloseBtnClick();
    void RewardBtnClick();
    void FreeBtnClick();

  private:
    void Bind();
    bool bound_ = false;
    FadePop pop_;
};

}  // namespace game
