#pragma once

#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
}

namespace game {

// The single-offer pop-ups: each sells one real-money product (PayPanel a row of diamond
// packs) outside the store, with the store's grants. They do not look at whether a package is
// already active: each paid purchase grants again. The package offers close once paid; a
// purchase that is not paid leaves the offer open. While an offer closes its buttons buy
// nothing, so a second tap on a package that was just paid is not a second purchase.
class OfferPanel : public BasePanel {
  public:
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Button> closeBtn;

    void Awake() override;
    // The open analytics event (where the offer has one), then the pop-in.
    void OnEnter() override;
    // The pop-out; a second close while it runs is ignored.
    void OnExit() override;
    bool Closing() const { return pop_.Closing(); }

  protected:
    // The buy button: Buy, unless the offer closes.
    void Press() {
        if (!Closing()) Buy();
    }
    virtual void Buy() = 0;
    // The analytics event sent on opening, or null.
    virtual const char* OpenEvent() const { return nullptr; }
    // Binds the layout's extra buttons.
    virtual void BindMore() {}
    // `ads` shown exactly while ads are allowed, once the configuration is ready.
    void ShowAdsWhenReady(const engine::Ref<engine::GameObject>& ads);

    FadePop pop_;

  private:
    bool bound_ = false;
};

// The starter pack.
class NewPackagePanel : public OfferPanel {
  public:
    void OnBuy() { Press(); }
    void OnClose() { OnExit(); }

  protected:
    void Buy() override;
    const char* OpenEvent() const override;
};

// The value pack.
class SuperPackage : public OfferPanel {
  public:
    void OnPay() { Press(); }

  protected:
    void Buy() override;
    const char* OpenEvent() const override;
};

// The summer-vacation pack.
class OnVocationPackage : public OfferPanel {
  public:
    engine::Ref<engine::GameObject> ads;
    void OnBuy() { Press(); }
    void Start() override { ShowAdsWhenReady(ads); }

  protected:
    void Buy() override;
    const char* OpenEvent() const override;
};

// The first-purchase pack.
class FirstBuyPanel : public OfferPanel {
  public:
    engine::Ref<engine::GameObject> ads;
    void OnPay() { Press(); }
    void Start() override { ShowAdsWhenReady(ads); }

  protected:
    void Buy() override;
};

// The permanent double income; the offer stays open after the purchase.
class OutPutPanel : public OfferPanel {
  public:
    void OnBuy() { Press(); }
    void OnClose() { OnExit(); }

  protected:
    void Buy() override;
};

// A row of the six diamond packs; stays open after a purchase.
class PayPanel : public OfferPanel {
  public:
    std::array<engine::Ref<engine::Button>, 6> payBtns;
    // Ignored while the row closes.
    void OnPay(int index);
    void OnExit() override;

  protected:
    void Buy() override { OnPay(0); }
    void BindMore() override;
};

}  // namespace game
