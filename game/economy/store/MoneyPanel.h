#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"
#include "game/economy/main/CurrencyEffect.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The store: six diamond packs, the day, week and month cards and five packages, bought with
// real money through the payment service. A paid purchase is granted at once (the grants of
// game/economy/store/StoreGrants.h). While shown, the store counts down the time left of each
// active card, of the starter pack and of the revive pack. Cards, the starter pack and the value
// pack cannot be bought again while active (their offers are hidden); the other packs can.
class MoneyPanel : public BasePanel {
  public:
    // Shown only while ads are allowed.
    engine::Ref<engine::GameObject> ads;
    // Entry to the cards and packages; hidden unless the paid offers are on.
    engine::Ref<engine::GameObject> property;
    engine::Ref<engine::GameObject> propertyItem;
    engine::Ref<engine::GameObject> shop;
    engine::Ref<engine::GameObject> fuhuoAds;
    engine::Ref<engine::GameObject> onVocationAds;
    // The offers of day, week and month card, starter and value pack: shown while not active.
    std::array<engine::Ref<engine::GameObject>, 5> unGetGo;
    // Time left of day, week and month card and the starter pack.
    std::array<engine::Ref<engine::Text>, 4> levelTime;
    engine::Ref<engine::Text> fuhuo_timer;
    engine::Ref<engine::GameObject> panelRoot;
    // Where each diamond pack's diamonds start their flight.
    std::array<engine::Ref<engine::GameObject>, 6> coinfactorys;
    // The store's own diamond counter: the main screen's lies under the store's backdrop, so a
    // purchase's diamonds fly, above the card, to this one. It takes plays while the store is
    // open and not closing, and shows the profile's diamonds at each opening.
    engine::Ref<CurrencyEffect> diamondCurrencyEffect;
    engine::DateTime BuyDayCardTime;
    engine::DateTime BuyWeekCardTime;
    engine::DateTime BuyMonthCardTime;
    engine::DateTime BuyNewPackageCardTime;
    engine::DateTime BuyFuHuoPackageTime;

    // The buttons of the layout, bound at creation.
    std::array<engine::Ref<engine::Button>, 6> payBtns;
    std::array<engine::Ref<engine::Button>, 3> vipBtns;
    engine::Ref<engine::Button> newPackageBtn, superPackageBtn, fuHuoBtn, vacationBtn, firstBuyBtn,
        closeBtn;
    // The tabs of the two sections; the shown section's tab is orange, the other blue.
    engine::Ref<engine::Button> shopTab, propertyTab;

    // Shows the diamond packs (`packs`) or the cards and packages, and marks its tab.
    void ShowSection(bool packs);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnter() override;
    void OnExit() override;
    bool Closing() const { return pop_.Closing(); }

    void Pay(int index);
    void OnVipBtnClick(int index);
    void OnNewPackage();
    void OnSuperPackage();
    void FuHuoPackage();
    void OnVacationPackage();
    void OnFirstBuyPay();
    void CloseBtnClick();

    // The countdown of an item bought at `buyTime` lasting `days` days, on the game's time:
    // days, "天" and hh:mm:ss; an item whose time ran out shows "00:00" (it is held at zero).
    static std::string GetLevelTime(engine::DateTime buyTime, int days);
    // The whole seconds left of that item, never below 0.
    static int64_t SecondsLeft(engine::DateTime buyTime, int days, engine::DateTime now);

  private:
    void ShowCountdowns();
    FadePop pop_;
    bool bound_ = false;
};

}  // namespace game
