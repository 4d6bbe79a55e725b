#pragma once

#include "game/economy/popups/BannerDialog.h"

namespace game {

// The income explainer: its layout says how the income grows; only a close button acts.
class FastSpeedPanel : public BannerDialog {};

}  // namespace game
