#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/CarItem.h"

namespace game {

// The manager of the merge grid on "Scripts". This part holds the car and player-level
// tables: parsed once at creation from the text assets "CheDataAsset" and "LevelDataAsset",
// unchanged afterwards, and looked up by position.
class SlotManager : public engine::Component {
  public:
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

  private:
    bool loaded_ = false;
    std::string problem_;
};

}  // namespace game
