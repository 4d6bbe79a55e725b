#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// The revive package pop-up: "复活大礼包" for 10 yuan, 10 free revives and 30 diamonds. It
// fades and pops on the unscaled clock, so it opens while the game is paused, and closing it
// sets the time scale back to 1. One purchase answer pays once, however often it arrives; the
// bought diamonds reach the store in the frame that stores the revives.
class FuHuoPanel : public BasePanel {
  public:
    static constexpr int kRevives = 10;
    static constexpr int kDiamonds = 30;
    static constexpr float kPrice = 10;
    static constexpr const char* kProduct = "复活大礼包";
    static constexpr const char* kBuyTimeKey = "FuHuoPackageBuyTime";

    // Shown only while the remote ad switch is on.
    engine::Ref<engine::GameObject> ads;
    // The dialog box that pops.
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::Button> buyBtn, closeBtn;

    // A closing animation runs: a second close does nothing.
    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    // Once the remote configuration is synced, shows `ads` when ads are on.
    void Start() override;
    void OnEnter() override;
    void OnExit() override;
    // The buy button: the purchase request; its answer pays and closes, or leaves it open.
    // Ignored while closing.
    void OnBuyFuHuoPackage();

  private:
    void Bind();
    bool bound_ = false;
    FadePop pop_;
};

}  // namespace game
