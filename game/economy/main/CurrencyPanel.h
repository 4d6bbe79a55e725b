#pragma once

#include "game/economy/popups/BannerDialog.h"

namespace game {

// A small dialog of the currencies with a close button and nothing else; no flow of the game
// opens it.
class CurrencyPanel : public BannerDialog {};

// Registers "UI/CurrencyPanel": a small card ("Body") with its title and the close button
// "Body/CloseBtn". Safe to call again.
void RegisterCurrencyPanelTemplate();

}  // namespace game
