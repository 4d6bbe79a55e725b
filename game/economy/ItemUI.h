#pragma once

#include "engine/scene/Component.h"
#include "game/core/CarItem.h"

namespace game {

// The view of one car in a grid slot.
class ItemUI : public engine::Component {
  public:
    CarItem carItem;
    int ID() const { return carItem.ID; }
};

}  // namespace game
