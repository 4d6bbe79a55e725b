/*
 * Binds the close button to OnExit once, and only when it exists.
 */
#include "game/economy/daily/LuckyPanel.h"

#include "engine/ui/Button.h"

namespace game {

void LuckyPanel::Awake() {
    if (bound_ || !closeBtn) return;
    bound_ = true;
    closeBtn->onClick().AddListener([this] { OnExit(); });
}

}  // namespace game
