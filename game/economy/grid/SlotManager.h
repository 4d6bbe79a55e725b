#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"

namespace engine {
class RectTransform;
}

namespace game {

class ItemUI;
class Slot;

// The manager of the merge grid on "Scripts". This part holds the car and player-level
// tables: parsed once at creation from the text assets "CheDataAsset" and "LevelDataAsset",
// unchanged afterwards, and looked up by position.
class SlotManager : public engine::Component {
  public:
    // The component on "Scripts", looked up once and again when the cached one is gone.
    static SlotManager* Instance();

    std::vector<CarItem> carItemList;
    std::vector<LevelData> levelDataList;

    // Parses both tables; a table that cannot be read stops the start: std::runtime_error with
    // the first problem.
    void Awake() override;
    // Whether both tables were read at the last parse.
    bool Loaded() const { return loaded_; }

    // Each rebuilds its list from the asset; false (with an empty list and a log line) when the
    // asset is missing or refused.
    bool ParseItemTxt();
    bool ParseLevelDataTxt();

    // The car of level `id`, 1 to the number of rows; std::out_of_range outside.
    const CarItem& GetCarItemById(int id) const;
    // The row of player level `levelid` (at least 1), or none past the last row.
    const LevelData* GetLevelDataById(int levelid) const;

    // The drag of a car on the merge grid (game/economy/grid/SlotManagerDrag.cpp). The dragged
    // car's own view stays in its cell; the floating copy `pickItem` follows the pointer in the
    // canvas rectangle and takes no pointer hits, so the cell under the pointer gets the drop.
    engine::Ref<ItemUI> pickItem;
    engine::Ref<engine::RectTransform> canvaRecttrans;
    engine::Ref<ItemUI> PickItemUI;
    engine::Ref<Slot> pickSlot;
    bool isPickedItem = false;

    // Starts a drag of `itemUI` from `slot`, the copy shown at the screen point `pointer`.
    void PickUpItem(ItemUI& itemUI, Slot& slot, engine::Vector2 pointer);
    void PickUpItem() { isPickedItem = true; }
    // Ends a drag: the copy hidden, nothing picked.
    void DropDownItem();
    // Moves the copy to the pointer while a drag runs.
    void Update() override;

  private:
    void MovePickItemTo(engine::Vector2 pointer);

    static engine::Ref<SlotManager> instance_;
    bool loaded_ = false;
    std::string problem_;
};

}  // namespace game
