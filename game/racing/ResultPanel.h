#pragma once

#include "game/core/ui/BasePanel.h"

namespace game {

// The result of a level race.
class ResultPanel : public BasePanel {};

}  // namespace game
