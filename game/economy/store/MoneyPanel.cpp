/*
 * Runs the store panel: it turns button presses into purchases and keeps offers and countdown
 * texts in line with what is active. Awake binds the buttons and hides the offers of active items,
 * Start loads their buy instants, and Update rewrites the countdowns from then on. The two sources
 * must agree: the flags in the entitlement record decide whether a countdown is written, the
 * instants held by the panel decide what it says. A paid purchase therefore runs its grant first
 * and then, if the panel still exists, brings the panel's own instants and labels up to date.
 */
#include "game/economy/store/MoneyPanel.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/ProductCatalogue.h"
#include "game/economy/store/StoreGrants.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {
namespace {

using engine::DateTime;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}
template <class W>
void Show(const engine::Ref<W>& widget, bool on) {
    if (W* w = widget.get()) w->gameObject().SetActive(on);
}
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> press) {
    if (engine::Button* b = button.get()) b->onClick().AddListener(std::move(press));
}
void SetTime(const engine::Ref<engine::Text>& text, DateTime bought, int days) {
    if (engine::Text* t = text.get()) t->setText(MoneyPanel::GetLevelTime(bought, days));
}
// A missing key and an unreadable text both end up as the earliest date, so the countdown made
// from them is held at zero.
DateTime StoredInstant(std::string_view key) {
    return HuaWeiVipController::ReadInstant(key).value_or(DateTime::MinValue());
}
HuaWeiVipController* Record() {
    return HuaWeiVipController::ins();
}

// Card lengths in days, indexed like the catalogue's cards (day, week, month). They repeat the
// days in catalogue::kCards, so a change there has to be made here as well.
constexpr int kDays[] = {1, 7, 30};

}  // namespace

int64_t MoneyPanel::SecondsLeft(DateTime buyTime, int days, DateTime now) {
    const double left =
        static_cast<double>(static_cast<int64_t>(days) * 86400) + (buyTime - now).TotalSeconds();
    return left > 0 ? static_cast<int64_t>(std::trunc(left)) : 0;
}

std::string MoneyPanel::GetLevelTime(DateTime buyTime, int days) {
    return UtilTools::TimeFormatWitDay(SecondsLeft(buyTime, days, store::GameNow()));
}

// Runs from the engine and again from each OnEnter, so bound_ lets only the first call through. A
// second pass would add a second listener to the buttons, and one press would then start two
// purchases.
void MoneyPanel::Awake() {
    if (bound_) return;
    bound_ = true;
    // Built only with a panelRoot; OnExit tests the same reference before it uses the pop-out.
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    for (int i = 0; i < 6; ++i)
        Bind(payBtns[static_cast<size_t>(i)], [this, i] { Pay(i); });
    for (int i = 0; i < 3; ++i)
        Bind(vipBtns[static_cast<size_t>(i)], [this, i] { OnVipBtnClick(i); });
    Bind(newPackageBtn, [this] { OnNewPackage(); });
    Bind(superPackageBtn, [this] { OnSuperPackage(); });
    Bind(fuHuoBtn, [this] { FuHuoPackage(); });
    Bind(vacationBtn, [this] { OnVacationPackage(); });
    Bind(firstBuyBtn, [this] { OnFirstBuyPay(); });
    Bind(closeBtn, [this] { CloseBtnClick(); });

    for (const auto& text : levelTime)
        Show(text, false);
    Show(fuhuo_timer, false);
    // Without a record every entry below is false, so all five offers are shown, but the entry to
    // them is hidden further down.
    const HuaWeiVipController* vip = Record();
    const bool active[] = {vip && vip->IsDayCardUser, vip && vip->IsWeekCardUser,
                           vip && vip->IsMonthCardUser, vip && vip->NewPackage,
                           vip && vip->SuperPackage};
    // active[] follows the order of unGetGo: the three cards, then the starter and the value pack.
    for (size_t i = 0; i < unGetGo.size(); ++i)
        Show(unGetGo[i], !active[i]);
    ShowSection(true);
    if (!vip || !vip->IsOpenVIP) Show(property, false);
    // The callback may run after the panel is gone, so it holds a Ref and tests it instead of
    // using a bare this.
    engine::Ref<MoneyPanel> self(this);
    RuxCfg::WaitForData([self] {
        if (!self) return;
        const bool adOpen = RuxCfg::adOpen();
        Show(self->fuhuoAds, adOpen);
        Show(self->onVocationAds, adOpen);
        Show(self->ads, adOpen);
    });
}

void MoneyPanel::ShowSection(bool packs) {
    Show(shop, packs);
    Show(propertyItem, !packs);
    if (engine::Button* tab = shopTab.get())
        popup_kit::Recolour(*tab, packs ? look::kOrange : look::kBlue);
    if (engine::Button* tab = propertyTab.get())
        popup_kit::Recolour(*tab, packs ? look::kBlue : look::kOrange);
}

// Reads the buy instants of active items only. active, fields, keys and levelTime share one index,
// so a new countdown needs an entry at the same place in each of them. The value pack has no
// countdown and is absent here.
void MoneyPanel::Start() {
    const HuaWeiVipController* vip = Record();
    if (!vip) return;
    const bool active[] = {vip->IsDayCardUser, vip->IsWeekCardUser, vip->IsMonthCardUser,
                           vip->NewPackage};
    DateTime* fields[] = {&BuyDayCardTime, &BuyWeekCardTime, &BuyMonthCardTime,
                          &BuyNewPackageCardTime};
    const std::string_view keys[] = {catalogue::kCards[0].buyKey, catalogue::kCards[1].buyKey,
                                     catalogue::kCards[2].buyKey, "BuyNewPackageTime"};
    for (size_t i = 0; i < 4; ++i) {
        if (!active[i]) continue;
        Show(levelTime[i], true);
        *fields[i] = StoredInstant(keys[i]);
    }
    if (vip->FuHuoPackage) {
        Show(fuhuo_timer, true);
        BuyFuHuoPackageTime = StoredInstant("FuHuoPackageBuyTime");
    }
}

void MoneyPanel::Update() {
    ShowCountdowns();
}

// The record's flags stay set when an item ends while the game runs, so its label stays visible at
// zero until the next start.
void MoneyPanel::ShowCountdowns() {
    const HuaWeiVipController* vip = Record();
    if (!vip) return;
    if (vip->IsDayCardUser) SetTime(levelTime[0], BuyDayCardTime, kDays[0]);
    if (vip->IsWeekCardUser) SetTime(levelTime[1], BuyWeekCardTime, kDays[1]);
    if (vip->IsMonthCardUser) SetTime(levelTime[2], BuyMonthCardTime, kDays[2]);
    if (vip->NewPackage) SetTime(levelTime[3], BuyNewPackageCardTime, catalogue::kPackageDays);
    if (vip->FuHuoPackage) SetTime(fuhuo_timer, BuyFuHuoPackageTime, catalogue::kPackageDays);
}

void MoneyPanel::OnEnter() {
    // Covers a panel that is opened before the engine has called its Awake; afterwards the call
    // does nothing.
    Awake();
    if (CurrencyEffect* counter = diamondCurrencyEffect.get()) {
        counter->setEnabled(true);
        counter->SyncCoin();
    }
    // Over what opened it (the AI race's fail card among others), whenever it was made.
    transform().SetAsLastSibling();
    pop_.Enter();
}

void MoneyPanel::OnExit() {
    // A purchase answered while the store closes flies to the main screen instead, and the
    // main screen's counters, which the store's own counter stood in for, catch up.
    if (CurrencyEffect* counter = diamondCurrencyEffect.get()) counter->setEnabled(false);
    // Comes before the early return, so the main screen's counters catch up with or without a
    // pop-out.
    popup_parts::AnnounceCoins();
    if (!panelRoot) {
        gameObject().SetActive(false);
        return;
    }
    pop_.Exit();
}

void MoneyPanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

// Accepts 0 to 5, the places of the diamond packs. The flight's starting point is read when the
// payment is answered, not at the press.
void MoneyPanel::Pay(int index) {
    if (index < 0 || index >= static_cast<int>(catalogue::kDiamondPacks.size())) return;
    engine::Ref<MoneyPanel> self(this);
    store::Buy(
        catalogue::kDiamondPacks[static_cast<size_t>(index)],
        [self, index] {
            engine::Vector3 from{0, 0, 0};
            if (self) {
                if (engine::GameObject* start =
                        self->coinfactorys[static_cast<size_t>(index)].get())
                    from = start->transform().position();
            }
            // Stands outside the test of self: a paid pack is granted even when the store is gone,
            // and its diamonds then start from the origin.
            store::GrantDiamondPack(index, from);
        },
        [] { RuxApp::ShowToast("支付失败"); });
}

// The index is the value of catalogue::Card and also the place in unGetGo and levelTime. Index 1,
// for instance, buys the week card, hides unGetGo[1] and sets BuyWeekCardTime.
void MoneyPanel::OnVipBtnClick(int index) {
    if (index < 0 || index > 2) return;
    engine::Ref<MoneyPanel> self(this);
    const auto card = static_cast<catalogue::Card>(index);
    store::Buy(catalogue::CardOf(card).product, [self, card, index] {
        // The grant goes first because ShowCountdowns writes a card's text only while the record
        // flags that card as active.
        store::GrantCard(card, true);
        if (!self) return;
        const auto i = static_cast<size_t>(index);
        Show(self->unGetGo[i], false);
        DateTime* fields[] = {&self->BuyDayCardTime, &self->BuyWeekCardTime,
                              &self->BuyMonthCardTime};
        *fields[i] = store::GameNow();
        // Start has already run by now, so the label and its instant are set here. The text is
        // written in the same call, so the label does not appear with an old one.
        Show(self->levelTime[i], true);
        self->ShowCountdowns();
    });
}

// Works like a card purchase, with the starter pack at index 3 of both unGetGo and levelTime.
void MoneyPanel::OnNewPackage() {
    engine::Ref<MoneyPanel> self(this);
    store::Buy(catalogue::kStarterPack, [self] {
        store::GrantStarterPack();
        if (!self) return;
        Show(self->unGetGo[3], false);
        Show(self->levelTime[3], true);
        self->BuyNewPackageCardTime = store::GameNow();
        self->ShowCountdowns();
    });
}

// Hides offer 4 and starts no countdown. The analytics events do not depend on the panel, so they
// are sent even if it is gone by the time of the answer.
void MoneyPanel::OnSuperPackage() {
    engine::Ref<MoneyPanel> self(this);
    store::Buy(
        catalogue::kValuePack,
        [self] {
            store::GrantValuePack();
            if (self) Show(self->unGetGo[4], false);
            QvAdManager::Event(analytics::kPayValue, analytics::kSuccess, analytics::kBought);
        },
        [] { QvAdManager::Event(analytics::kPayValue, analytics::kFail, analytics::kNotBought); });
}

// No offer is hidden, so the pack can be bought again while active; each purchase restarts the
// shown countdown at 7 days.
void MoneyPanel::FuHuoPackage() {
    engine::Ref<MoneyPanel> self(this);
    store::Buy(catalogue::kRevivePack, [self] {
        store::GrantRevivePack(true);
        if (!self) return;
        self->BuyFuHuoPackageTime = store::GameNow();
        Show(self->fuhuo_timer, true);
        self->ShowCountdowns();
    });
}

// The callback touches nothing of the panel and captures nothing, so the grant does not depend on
// the store still existing.
void MoneyPanel::OnVacationPackage() {
    store::Buy(catalogue::kSummerPack, [] { store::GrantSummerPack(); });
}

void MoneyPanel::OnFirstBuyPay() {
    store::Buy(catalogue::kFirstBuyPack, [] { store::GrantFirstBuyPack(); });
}

}  // namespace game
