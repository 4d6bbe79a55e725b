/*
 * Hands out the registered main panel through its MainScreen interface.
 */
#include "game/economy/main/MainScreen.h"

#include "game/core/ui/UIManager.h"

namespace game {

MainScreen* MainScreen::Loaded() {
    UIManager& panels = UIManager::Instance();
    if (!panels.IsGetPanel(PanelType::MainPanel)) return nullptr;
    // The cast gives null if the panel does not implement MainScreen.
    return dynamic_cast<MainScreen*>(panels.GetPanel(PanelType::MainPanel));
}

}  // namespace game
