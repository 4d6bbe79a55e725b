/*
 * Sells three lump sums of the grid's income for diamonds. Opening the panel computes the amounts
 * through FixReward, keeps them in reward1 to reward3 and shows them; Buy later credits the kept
 * amount, so a change in the grid's output while the panel is open does not alter what the player
 * was shown. One index from 0 to 2 ties together a button, its kept amount and its row in
 * kTimeProps.
 */
#include "game/economy/income/TimePropPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PopAnimation.h"
#include "game/core/ui/TipManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupParts.h"

namespace game {

void TimePropPanel::Awake() {
    // OnEnter calls Awake too, and a second set of listeners would buy twice on one press.
    if (bound_) return;
    bound_ = true;
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, so each button keeps its own prop after the loop ends.
        if (engine::Button* b = buyBtns[static_cast<size_t>(i)].get())
            b->onClick().AddListener([this, i] { Buy(i); });
    }
}

void TimePropPanel::OnEnter() {
    Awake();
    // Stops a shrink still running from OnExit, whose completion would hide the panel just
    // reopened. The scale drops to 0 before the object is shown, so the panel does not flash at
    // full size.
    if (engine::GameObject* p = panel.get()) {
        engine::Tween::Kill(p->transform());
        p->transform().setLocalScale({0, 0, 0});
    }
    gameObject().SetActive(true);
    if (engine::GameObject* p = panel.get()) {
        engine::Tween::Scale(p->transform(), 1, kPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
    }
    // The texts must come before the button loop: these getters fill the amounts that the loop
    // compares with 0.
    popup_parts::SetText(rewardCoinTxt1, GetReward4Hour());
    popup_parts::SetText(rewardCoinTxt2, GetReward1Day());
    popup_parts::SetText(rewardCoinTxt3, GetReward2Day());
    for (int i = 0; i < 3; ++i) {
        if (engine::Button* b = buyBtns[static_cast<size_t>(i)].get())
            b->setInteractable(Reward(i) > engine::Decimal());
    }
}

void TimePropPanel::OnExit() {
    engine::GameObject* p = panel.get();
    // With no card to shrink there is no tween whose completion could hide the object, so it is
    // hidden at once.
    if (!p) {
        gameObject().SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Tween::Kill(p->transform());
    engine::Tween::Scale(p->transform(), 0, kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

engine::Decimal& TimePropPanel::Reward(int prop) {
    // An index other than 0 or 1 selects reward3.
    return prop == 0 ? reward1 : prop == 1 ? reward2 : reward3;
}

std::string TimePropPanel::FixReward(int prop) {
    SlotPanel* grid = SlotPanel::Instance();
    // A missing grid counts as an output of 0, which greys the button and makes Buy refuse.
    const engine::Decimal output = grid ? grid->UpdateOutccputSpeed() : engine::Decimal();
    // At 100 coins per second, prop 0 comes to 100 x 4 x 60 x 60 = 1,440,000 coins.
    Reward(prop) = income::PropReward(output, income::kTimeProps[static_cast<size_t>(prop)].hours);
    return MyExtension::FormatNum(Reward(prop), 2);
}

std::string TimePropPanel::GetReward4Hour() {
    return FixReward(0);
}
std::string TimePropPanel::GetReward1Day() {
    return FixReward(1);
}
std::string TimePropPanel::GetReward2Day() {
    return FixReward(2);
}

// Every refusal comes before the first change, so a refused purchase neither spends nor pays. The
// amount is tested here as well as in OnEnter because the public click methods can arrive without
// passing through a greyed button.
void TimePropPanel::Buy(int prop) {
    const engine::Decimal amount = Reward(prop);
    // Diamonds for nothing: a prop of an empty grid is not sold.
    if (!(amount > engine::Decimal())) {
        engine::Log::Info("Income prop refused: the grid earns nothing");
        TipManager::Toast("暂无收益，请先购买车辆");
        return;
    }
    const int cost = income::kTimeProps[static_cast<size_t>(prop)].diamonds;
    if (popup_parts::Diamonds() < engine::Decimal(cost)) {
        TipManager::Toast("钻石不足");
        return;
    }
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    popup_parts::SpendDiamonds(cost);
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::coin, kCoinIcons, {0, 0, 0}, 0);
    if (GameData* profile = GameData::Instance()) profile->OutputCoin(amount);
    // The diamonds paid and the coins granted reach the store in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    popup_parts::AnnounceCoins();
}

}  // namespace game
