#pragma once

namespace game {

// Registers the templates of the store and the single-offer pop-ups on the 720 x 1280 canvas:
// "UI/MoneyPanel", "UI/PayPanel", "UI/OutPutPanel", "UI/FirstBuyPanel",
// "UI/OnVocationPackage", "UI/SuperPackage" and "UI/NewPackagePanel". Each card is "Body" under
// the panel's root. Safe to call again.
void RegisterStoreTemplates();

}  // namespace game
