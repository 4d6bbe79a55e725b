/*
 * Shows the cars before and after a crit merge. TriggerCritCar opens the panel first, so the parts
 * are bound, and then fills in both pictures and level texts.
 */
#include "game/economy/grid/CritPanel.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelBinding.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/popups/PopupParts.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {

void CritPanel::Bind() {
    // Awake and OnEnter both get here; without the flag the second pass would replace pop_ and
    // bind the button again.
    if (bound_) return;
    bound_ = true;
    engine::GameObject& root = gameObject();
    if (panelBg && panel) pop_ = BackdropPop(root, *panelBg, *panel);
    BindButton(root, "Body/GetBtn", [this] { GetBtnClick(); });
}

void CritPanel::OnEnter() {
    Bind();
    pop_.Enter();
}

void CritPanel::OnExit() {
    pop_.Exit();
}

void CritPanel::TriggerCritCar(int currentCarId, int targetCarId) {
    // An ordinary sound, heard even while the main screen is hidden.
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("Victory01");
    OnEnter();
    // The row is copied, so the panel keeps no pointer into the car table.
    if (const CarItem* now = FindCarRow(currentCarId)) nowItem = *now;
    if (const CarItem* target = FindCarRow(targetCarId)) targetItem = *target;
    popup_parts::ShowCar(nowImg, nowItem);
    popup_parts::ShowCar(targetImg, targetItem);
    popup_parts::SetText(nowTxt, "Lv" + std::to_string(currentCarId));
    popup_parts::SetText(targetTxt, "Lv" + std::to_string(targetCarId));
    QvAdManager::Event(analytics::kTriggerCrit);
}

void CritPanel::GetBtnClick() {
    // Closing comes first, so the button works the same with or without an ad service.
    OnExit();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowInsert();
}

}  // namespace game
