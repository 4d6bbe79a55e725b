#pragma once

namespace game {

// Registers the templates of the merge grid's pop-ups, laid out on the 720 x 1280 canvas:
// "UI/CritPanel", "UI/CritMechinePanel", "UI/UpgradeCarPanel", "UI/LevelUpPanel" and
// "UI/NewCarPanel". Each pop-up's card is "Body" under the panel's root. Safe to call again.
void RegisterRewardPanelTemplates();

}  // namespace game
