/*
 * Builds the currencies dialog in code: a panel component on the root, then a 520 by 300 card
 * whose close button is bound to that panel's field.
 */
#include "game/economy/main/CurrencyPanel.h"

#include "engine/scene/GameObject.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"

namespace game {
namespace {

void BuildCurrencyPanel(engine::GameObject& root) {
    CurrencyPanel& panel = kit::PanelRoot<CurrencyPanel>(root);
    popup_kit::ClosableCard(root, {520, 300}, "货币", panel.closeBtn);
}

}  // namespace

void RegisterCurrencyPanelTemplate() {
    RegisterTemplateSet("UI/CurrencyPanel", {{"UI/CurrencyPanel", BuildCurrencyPanel}});
}

}  // namespace game
