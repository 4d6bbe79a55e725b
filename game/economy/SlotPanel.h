#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/Slot.h"

namespace game {

// The merge grid of the main screen. It is built once from the stored slot record, by
// whichever of the profile's load and the grid's creation comes second.
class SlotPanel : public engine::Component {
  public:
    static constexpr int kMaxSlots = 12;

    // The one grid, set when the grid is created; null before that or once it is gone.
    static SlotPanel* Instance() { return instance_.get(); }
    // The grid has been built from the stored slot record.
    static bool hasInited;

    // The slots in grid order.
    std::vector<engine::Ref<Slot>> slotList;

    void Awake() override;
    // Adds one slot, with a car of level `CarID` when it is not 0; beyond 12 slots nothing.
    void SpawnNewSlotPro(int CarID);
    // Starts delivering the free cars owed (GameController::freeCarCount) as boxes of the type.
    void StartCheckADCar(int boxType);
    // The box type of the running delivery, 0 when none was asked for.
    int adCarBoxType() const { return adCarBoxType_; }

  private:
    static engine::Ref<SlotPanel> instance_;
    int adCarBoxType_ = 0;
};

}  // namespace game
