#pragma once

#include <string>
#include <string_view>

#include "engine/base/Decimal.h"
#include "game/core/data/CarItem.h"
#include "game/core/services/GameEventDispatcher.h"

// The merge economy's calls into the core services it stands on: the profile, the event bus,
// toasts and sound. Without a profile (a scene that has none) the figures read as a new
// player's and changes go nowhere.
namespace game::links {

// The profile.
double CoinTotal();
// Adds to the coin total (the store keeps the new total at once).
void AddCoins(const engine::Decimal& amount);
// Takes a price off the coin total.
void SpendCoins(double price);
int MaxCarLevel();
void SetMaxCarLevel(int level);
std::string ActiveItemFlags();
void SaveProfile();
// Builds the grid's slots from the stored slot record, once per run.
void InitSlotPanel();

// The one event bus.
GameEventDispatcher& Events();
// The merge tutorial is done: the race hub and the store keep it.
void EndMergeGuide();
// A new highest car: it becomes the race car, the car picker unlocks it, the free-shop badge
// is refreshed and the new-car pop-up opens.
void ShowNewHighestCar(const CarItem& car);
// The main screen's level-race button, off while a merge runs.
void SetStartButtonInteractable(bool on);

// The paid car unlocks (and every paid offer) are switched on.
bool PaidUnlocksOpen();

// Panels and sound.
void Toast(std::string_view text);
void PlayUiSound(std::string_view clip);

}  // namespace game::links
