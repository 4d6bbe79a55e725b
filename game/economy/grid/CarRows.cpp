/*
 * Turns a car level into its row of the slot manager's car table, with levels counted from 1 and
 * checked before the lookup.
 */
#include "game/economy/grid/CarRows.h"

#include <string>

#include "engine/base/Log.h"
#include "game/economy/grid/SlotManager.h"

namespace game {

const CarItem* FindCarRow(int level) {
    SlotManager* tables = SlotManager::Instance();
    if (!tables || level < 1 || level > static_cast<int>(tables->carItemList.size())) {
        engine::Log::Error("No car row for level " + std::to_string(level));
        return nullptr;
    }
    return &tables->GetCarItemById(level);
}

}  // namespace game
