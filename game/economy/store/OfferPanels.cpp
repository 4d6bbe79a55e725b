/*
 * Carries the single-offer pop-ups from opening to purchase. OfferPanel holds the shared path:
 * OnEnter binds the buttons on first use and starts the pop-in, and the buy button goes through
 * the closing check to the subclass's Buy, which names the product and its grant. The package
 * offers share BuyPackage, which also closes them once paid.
 */
#include "game/economy/store/OfferPanels.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/core/services/SoundControl.h"
#include "game/economy/store/ProductCatalogue.h"
#include "game/economy/store/StoreGrants.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {
namespace {

void Bind(const engine::Ref<engine::Button>& button, std::function<void()> press) {
    if (engine::Button* b = button.get()) b->onClick().AddListener(std::move(press));
}

// A package offer's purchase with its press, success and failure events; the offer closes
// once paid.
template <class Panel>
void BuyPackage(Panel& panel, const catalogue::Product& product, void (*grant)(), const char* click,
                const char* pay, const char* failLog = nullptr) {
    // Sent before the payment starts, so it counts attempts, including those that are never paid.
    if (click) QvAdManager::Event(click);
    engine::Ref<Panel> self(&panel);
    store::Buy(
        product,
        [self, grant, pay] {
            // The grant is a plain function that needs no panel, so it runs even if the offer was
            // destroyed while the payment was open.
            grant();
            if (self) self->OnExit();
            if (pay) QvAdManager::Event(pay, analytics::kSuccess, analytics::kBought);
        },
        pay ? std::function<void()>([pay, failLog] {
            QvAdManager::Event(pay, analytics::kFail, analytics::kNotBought);
            if (failLog) engine::Log::Info(failLog);
        })
            : std::function<void()>());
}

}  // namespace

void OfferPanel::Awake() {
    // OnEnter calls Awake as well; the flag keeps the buttons, and those added by BindMore, from
    // being bound twice.
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    Bind(buyBtn, [this] { Press(); });
    Bind(closeBtn, [this] { OnExit(); });
    BindMore();
}

void OfferPanel::OnEnter() {
    Awake();
    if (const char* event = OpenEvent()) QvAdManager::Event(event);
    pop_.Enter();
}

void OfferPanel::OnExit() {
    if (!panelRoot) {
        gameObject().SetActive(false);
        return;
    }
    pop_.Exit();
}

void OfferPanel::ShowAdsWhenReady(const engine::Ref<engine::GameObject>& ads) {
    // The callback gets its own copy of the reference, because the panel that owns `ads` may be
    // gone when the configuration arrives.
    engine::Ref<engine::GameObject> target = ads;
    RuxCfg::WaitForData([target] {
        if (engine::GameObject* o = target.get()) o->SetActive(RuxCfg::adOpen());
    });
}

void NewPackagePanel::Buy() {
    BuyPackage(*this, catalogue::kStarterPack, &store::GrantStarterPack, analytics::kClickTiro,
               analytics::kPayTiro, "购买失败");
}
const char* NewPackagePanel::OpenEvent() const {
    return analytics::kTriggerTiro;
}

void SuperPackage::Buy() {
    BuyPackage(*this, catalogue::kValuePack, &store::GrantValuePack, analytics::kClickValue,
               analytics::kPayValue);
}
const char* SuperPackage::OpenEvent() const {
    return analytics::kTriggerValue;
}

void OnVocationPackage::Buy() {
    BuyPackage(*this, catalogue::kSummerPack, &store::GrantSummerPack, analytics::kClickSummer,
               analytics::kPaySummer);
}
const char* OnVocationPackage::OpenEvent() const {
    return analytics::kTriggerSummer;
}

void FirstBuyPanel::Buy() {
    // The two nulls stand for the click and pay events: this offer reports neither, and a failed
    // payment does nothing here.
    BuyPackage(*this, catalogue::kFirstBuyPack, &store::GrantFirstBuyPack, nullptr, nullptr);
}

void OutPutPanel::Buy() {
    store::Buy(catalogue::kDoubleIncome, [] { store::GrantDoubleIncome(); });
}

void PayPanel::BindMore() {
    for (int i = 0; i < 6; ++i)
        Bind(payBtns[static_cast<size_t>(i)], [this, i] { OnPay(i); });
}

// The row's buttons are bound straight to this method and bypass Press, so the closing check is
// repeated here.
void PayPanel::OnPay(int index) {
    if (Closing() || index < 0 || index >= static_cast<int>(catalogue::kDiamondPacks.size()))
        return;
    store::Buy(catalogue::kDiamondPacks[static_cast<size_t>(index)],
               [index] { store::GrantDiamondPack(index); });
}

void PayPanel::OnExit() {
    // Closing is read before the base class starts the pop-out. Read afterwards, it could already
    // be true and silence the first close; as it stands, only repeated closes are silent.
    SoundControl* sound = Closing() ? nullptr : SoundControl::Instance();
    if (sound) sound->PlaySoundUI("winClose");
    OfferPanel::OnExit();
}

}  // namespace game
