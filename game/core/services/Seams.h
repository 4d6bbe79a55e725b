#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "game/core/data/CanBuyState.h"
#include "game/core/data/CarItem.h"
#include "game/platform/services/SeamMembers.h"

// What the core services need of the subsystems that come after them (the merge economy and the
// race hub): records of functions declared here, wired once by the scene builder
// (game/SeamWiring.cpp); tests set members to doubles. Each member has one wrapper after its
// record, whose comment says what it answers while the member is unset (as a scene without that
// part would).
namespace game::core {

// What the profile and the badges need of the merge economy.
struct EconomySeam {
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
    // Before a save stores the game's now as the last save: counts the time away that the start
    // found into the offline income owed, until the start's check has; false while it cannot be
    // counted yet, and the save keeps the stored time.
    std::function<bool()> countStartAbsence;
    // Opens the level-up pop-up with the slots added and the new level's coins and diamonds.
    std::function<void(int addedSlots, const engine::Decimal& coins, int diamonds)> showLevelUp;
    // How a car level (1 to 50) can be obtained now.
    std::function<CanBuyState(int level)> canBuyState;
};
EconomySeam& Economy();
// Every member by name with whether it is set.
platform::SeamMembers Members(const EconomySeam& seam);

// Unset: null, as past the last row.
const LevelData* LevelRow(int level);
// Unset: none, as without a car table there is nothing to check a car level against.
std::optional<int> CarRowCount();
// Unset: nothing is built.
void FillGridOnce(const std::vector<int>& levels);
// Unset: none, as without a grid.
std::optional<std::vector<int>> StoredSlotLevels();
// Unset: nothing is added.
void AddEmptySlots(int count);
// Unset: empty, no card active.
std::string ActiveItemFlags();
// Unset: the time is kept nowhere.
void SetOfflineLastTime(const std::string& lastTime);
// Unset: true, as without the offline income there is no absence to keep.
bool CountStartAbsence();
// Unset: no pop-up.
void ShowLevelUp(int addedSlots, const engine::Decimal& coins, int diamonds);
// Unset: every car locked.
CanBuyState CarBuyState(int level);

// What the profile, the badges and the name panel need of the race hub.
struct RaceHubSeam {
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
RaceHubSeam& RaceHub();
// Every member by name with whether it is set.
platform::SeamMembers Members(const RaceHubSeam& seam);

// Unset: false, the tutorial not done.
bool GuideDone();
// Unset: false, no preview.
bool ShowPreviewCar(int level);
// Unset: false, no ad buttons.
bool AdButtonsAllowed();
// Unset: the name is kept nowhere.
void SetPlayName(const std::string& name);

}  // namespace game::core
