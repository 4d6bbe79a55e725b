#pragma once

namespace game {

// Registers the templates of the income panels, laid out on the 720 x 1280 canvas:
// "UI/UpSpeedPanel", "UI/FastSpeedPanel", "UI/TimePropPanel" and "UI/OfflineRewardPanel".
// Each panel's card is "Body" under the panel's root. Safe to call again.
void RegisterIncomePanelTemplates();

}  // namespace game
