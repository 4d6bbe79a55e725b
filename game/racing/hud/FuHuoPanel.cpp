#include "game/racing/hud/FuHuoPanel.h"

#include <memory>

#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/StoreGrants.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/sdk/RuxIap.h"
#include "game/racing/hud/GamePanel.h"

namespace game {
namespace {

void GrantPackage() {
    engine::PlayerPrefs::SetInt(
        GamePanel::kFreeReviveKey,
        engine::PlayerPrefs::GetInt(GamePanel::kFreeReviveKey, 0) + FuHuoPanel::kRevives);
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, 100, engine::Vector3(0), 0);
    popup_parts::AddDiamonds(engine::Decimal(FuHuoPanel::kDiamonds));
    engine::PlayerPrefs::SetString(FuHuoPanel::kBuyTimeKey, store::NowText());
    // Bought with real money: the diamonds are stored with the revives, not at the next autosave.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    if (HuaWeiVipController* vip = HuaWeiVipController::ins()) {
        vip->VipChangeAdsState();
        vip->FuHuoPackage = true;
    }
    if (UIManager::Instance().IsGetPanel(PanelType::GamePanel)) {
        if (auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel))
            hud->UpDateFuHuoTimes();
    }
    QvAdManager::Event(analytics::kPayRevive, "success", "购买成功");
}

}  // namespace

void FuHuoPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    if (buyBtn) buyBtn->onClick().AddListener([this] { OnBuyFuHuoPackage(); });
    if (closeBtn) closeBtn->onClick().AddListener([this] { OnExit(); });
}

void FuHuoPanel::Start() {
    engine::Ref<engine::GameObject> mark = ads;
    RuxCfg::WaitForData([mark] {
        if (engine::GameObject* o = mark.get()) o->SetActive(RuxCfg::adOpen());
    });
}

void FuHuoPanel::OnEnter() {
    Bind();
    QvAdManager::Event(analytics::kTriggerRevive);
    // Over what opened it: made earlier (on the main screen), the pack would open under a
    // result card made after it.
    transform().SetAsLastSibling();
    pop_.Enter();
}

void FuHuoPanel::OnExit() {
    Bind();
    // The paid try-car offer that can open this pop-up pauses the game.
    pop_.Exit([] { engine::Time::setTimeScale(1); });
}

void FuHuoPanel::OnBuyFuHuoPackage() {
    if (Closing()) return;
    QvAdManager::Event(analytics::kClickRevive);
    RuxIap::Param request;
    request.product.price = kPrice;
    request.product.name = kProduct;
    request.product.description = kProduct;
    engine::Ref<FuHuoPanel> self(this);
    auto paid = std::make_shared<bool>(false);
    request.cbi().Add(Rux::DevKit::EventType::发放奖励, [self, paid] {
        if (*paid) return;
        *paid = true;
        // Paid even when the pop-up is gone by now: the package is the player's.
        GrantPackage();
        FuHuoPanel* panel = self.get();
        if (panel && panel->gameObject().activeSelf()) panel->OnExit();
    });
    request.cbi().Add(Rux::DevKit::EventType::不发奖励,
                      [] { QvAdManager::Event(analytics::kPayRevive, "fail", "购买失败"); });
    RuxIap::Purchase(request);
    if (QvAdManager* adsManager = QvAdManager::Instance()) adsManager->DelayWakeUp();
}
}  // namespace game
