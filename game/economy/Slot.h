#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/ItemUI.h"

namespace game {

// One cell of the merge grid: nothing, a car, or a gift box.
class Slot : public engine::Component {
  public:
    // The car view in this cell, or null.
    engine::Ref<ItemUI> carItemUI;
    // The car level in this cell, -1 without a car.
    int GetItemId() const { return carItemUI ? carItemUI->ID() : -1; }
};

}  // namespace game
