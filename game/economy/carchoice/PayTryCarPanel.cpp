#include "game/economy/carchoice/PayTryCarPanel.h"

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelBinding.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/PaidTries.h"
#include "game/economy/carchoice/TryCarPanel.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/StoreGrants.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/sdk/RuxIap.h"

namespace game {

void PayTryCarPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject& root = gameObject();
    if (panelRoot) pop_ = FadePop(root, *panelRoot);
    BindButton(root, "Body/PayBtn", [this] { PayForTryCar(); });
    BindButton(root, "Body/FuHuoBtn", [this] { OnFuHuoBtnClick(); });
    BindButton(root, "Body/CloseBtn", [this] {
        if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
        OnExit();
    });
}

void PayTryCarPanel::Start() {
    engine::Ref<PayTryCarPanel> self(this);
    RuxCfg::WaitForData([self] {
        if (self && self->ads) self->ads->SetActive(RuxCfg::adOpen());
    });
}

void PayTryCarPanel::OnEnter() {
    Bind();
    // The highest car may have risen since the last entry: the picture follows it.
    if (const CarItem* row =
            FindCarRow(TryCarPanel::TryCarLevel(GameData::HighestCarLevel(), kLevelsAbove)))
        popup_parts::ShowCar(carImg, *row);
    pop_.Enter();
    engine::Time::setTimeScale(0);
}

void PayTryCarPanel::OnExit() {
    if (pop_.Closing()) return;
    engine::Time::setTimeScale(1);
    pop_.Exit();
}

void PayTryCarPanel::PayForTryCar() {
    if (Closing()) return;
    RuxIap::Param request;
    request.product.name = kProduct;
    request.product.description = kProduct;
    request.product.price = kPrice;
    engine::Ref<PayTryCarPanel> self(this);
    request.cbi().Add(Rux::DevKit::EventType::发放奖励, [self] {
        if (PayTryCarPanel* offer = self.get()) offer->Bought();
    });
    // A failed or cancelled purchase lets the game run on under the open offer.
    request.cbi().Add(Rux::DevKit::EventType::失败, [] { engine::Time::setTimeScale(1); });
    request.cbi().Add(Rux::DevKit::EventType::取消, [] { engine::Time::setTimeScale(1); });
    RuxIap::Purchase(request);
}

void PayTryCarPanel::Bought() {
    OnExit();
    if (HuaWeiVipController* vip = HuaWeiVipController::ins()) vip->VipChangeAdsState();
    const CarItem* row =
        FindCarRow(TryCarPanel::TryCarLevel(GameData::HighestCarLevel(), kLevelsAbove));
    if (row) tryCar = *row;
    engine::PlayerPrefs::SetString(kBoughtKey, store::NowText());
    if (!row) return;
    // Kept with the purchase, so that a restart gives back the races not yet used.
    paid_tries::Store(tryCar.ID, kRaces);
    // Ten races with that car, through the same tries as the free offer. Bought during a level
    // race, that race's own result would take one of them: it gets one more.
    economy::SetTryCar(tryCar);
    economy::TakeTryCar(kRaces + (economy::LevelRaceUnfinished() ? 1 : 0));
    UIManager& panels = UIManager::Instance();
    if (panels.IsGetPanel(PanelType::MainPanel)) {
        if (auto* main = panels.GetPanel<MainPanel>(PanelType::MainPanel)) {
            main->UpdateTryCarState();
            main->UpdatePayForTryCarState();
        }
    }
}

void PayTryCarPanel::OnFuHuoBtnClick() {
    // No pop-out: the pause stays until the revive package offer closes.
    gameObject().SetActive(false);
    BasePanel* revive = UIManager::Instance().GetPanel(PanelType::FuHuoPanel);
    if (revive) revive->OnEnter();
    // An offer that did not open could never resume the game.
    if (!revive || !revive->gameObject().activeInHierarchy()) {
        engine::Log::Warning(
            "PayTryCarPanel: the revive package offer did not open; the game "
            "runs on");
        engine::Time::setTimeScale(1);
    }
}

}  // namespace game
