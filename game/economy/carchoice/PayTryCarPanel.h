#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

// The paid try-car offer ("试用新车十次", 10 yuan): the car 10 levels above the highest
// reached (50 at most) for the next ten level races. Racing opens it after a revive paid by an
// ad and from the AI race result. The game is paused from its entry until its exit starts or a
// purchase fails or is cancelled (the offer then stays open over the running game).
class PayTryCarPanel : public BasePanel {
  public:
    static constexpr const char* kProduct = "试用新车十次";
    static constexpr float kPrice = 10;
    static constexpr int kLevelsAbove = 10;
    static constexpr int kRaces = 10;
    static constexpr const char* kBoughtKey = "PayTryCarTenTimes";

    CarItem tryCar;
    // Shown only while ads are allowed.
    engine::Ref<engine::GameObject> ads;
    engine::Ref<engine::GameObject> panelRoot;
    // The picture of the car the purchase gives, set at each entry.
    engine::Ref<engine::Image> carImg;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    // Shows `ads` once the remote configuration is there and allows ads.
    void Start() override;
    // Pictures the car the purchase gives, then pauses the game.
    void OnEnter() override;
    // Ignored while closing; the game runs again from the start of the exit.
    void OnExit() override;
    // The purchase of the ten races; ignored while closing.
    void PayForTryCar();
    // Over to the revive package offer, which resumes the game when it closes.
    void OnFuHuoBtnClick();

  private:
    void Bind();
    void Bought();
    bool bound_ = false;
    FadePop pop_;
};

}  // namespace game
