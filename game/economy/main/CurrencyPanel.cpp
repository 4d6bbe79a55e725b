#include "game/economy/main/CurrencyPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {
namespace {

void BuildCurrencyPanel(engine::GameObject& root) {
    CurrencyPanel& panel = kit::PanelRoot<CurrencyPanel>(root);
    popup_kit::ClosableCard(root, {520, 300}, "货币", panel.closeBtn);
}

}  // namespace

void CurrencyPanel::Awake() {
    if (bound_) return;
    bound_ = true;
    if (closeBtn) closeBtn->onClick().AddListener([this] { OnExit(); });
}

void CurrencyPanel::OnEnter() {
    Awake();
    gameObject().SetActive(true);
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void CurrencyPanel::OnExit() {
    gameObject().SetActive(false);
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void RegisterCurrencyPanelTemplate() {
    RegisterTemplateSet("UI/CurrencyPanel", {{"UI/CurrencyPanel", BuildCurrencyPanel}});
}

}  // namespace game
