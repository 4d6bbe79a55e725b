#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "game/core/data/CanBuyState.h"
#include "game/core/data/CarItem.h"

// What the core services need of the subsystems that come after them (the merge economy and the
// race hub). Each need is a member of a record declared here; the scene builder (game/GameScene)
// wires the records once, tests set members to doubles. An unset member answers as a scene
// without that subsystem would: the wrappers below say how.
namespace game::core {

// What the profile and the badges need of the merge economy.
struct EconomyServices {
    // The row of a player level, or null past the last row (the player-level table).
    std::function<const LevelData*(int level)> levelRow;
    // The number of rows of the car table: the highest car level there is.
    std::function<int()> carRowCount;
    // Builds the grid's slots from the slot record once: whichever of the profile's load and
    // the grid's creation comes second does it.
    std::function<void(const std::vector<int>& levels)> fillGridOnce;
    // The grid's cars as they are to be stored; none without a grid.
    std::function<std::optional<std::vector<int>>()> storedSlotLevels;
    // Adds empty slots at the end of the grid.
    std::function<void(int count)> addEmptySlots;
    // The boost cards' active flags, "-"-joined; empty without the purchase rules.
    std::function<std::string()> activeItemFlags;
    // The last save of the previous run, for the offline income.
    std::function<void(const std::string& lastTime)> setOfflineLastTime;
    // Opens the level-up pop-up with the slots added and the new level's coins and diamonds.
    std::function<void(int addedSlots, const engine::Decimal& coins, int diamonds)> showLevelUp;
    // How a car level (1 to 50) can be obtained now.
    std::function<CanBuyState(int level)> canBuyState;
};
EconomyServices& Economy();

// What the profile, the badges and the name panel need of the race hub.
struct RaceHubServices {
    // Whether the merge tutorial is done (the hub's isGuide is 1).
    std::function<bool()> guideDone;
    // Makes the car of `level` the race car and the garage preview; false when the hub (or the
    // car table) is not there yet.
    std::function<bool(int level)> showPreviewCar;
    // Whether ad buttons, and the badges that go with them, may show.
    std::function<bool()> adButtonsAllowed;
    // The player's name as shown in races.
    std::function<void(const std::string& name)> setPlayName;
};
RaceHubServices& RaceHub();

// The calls through the records. Unset: no row, nothing built or stored, no flags, no pop-up,
// every car locked; the tutorial not done, no preview, no ad buttons, the name kept nowhere.
const LevelData* LevelRow(int level);
// Unset: none, as without a car table there is nothing to check a car level against.
std::optional<int> CarRowCount();
void FillGridOnce(const std::vector<int>& levels);
std::optional<std::vector<int>> StoredSlotLevels();
void AddEmptySlots(int count);
std::string ActiveItemFlags();
void SetOfflineLastTime(const std::string& lastTime);
void ShowLevelUp(int addedSlots, const engine::Decimal& coins, int diamonds);
CanBuyState CarBuyState(int level);
bool GuideDone();
bool ShowPreviewCar(int level);
bool AdButtonsAllowed();
void SetPlayName(const std::string& name);

}  // namespace game::core
