#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Decimal.h"
#include "game/core/CarItem.h"
#include "game/core/GameEventDispatcher.h"

namespace game::links {

// What the merge grid and the purchase rules ask of the profile, the race hub, the panels and
// the sound service, in one place. The values below serve where their owner is not in the
// scene (the profile and race-hub figures), and hold what no other part keeps yet: the state of
// the main screen's race button during a merge, the paid-unlock switch and the count of new
// highest cars shown.
struct StandIn {
    double coinNum = 0;
    int maxCarLevel = 1;
    std::string activeItem;
    bool reviewBuild = false;
    bool x2Boost = false;
    bool x5Boost = false;
    bool paidUnlocks = false;
    bool guideDone = true;
    int newHighestCars = 0;
    bool startButtonInteractable = true;
};
StandIn& standIn();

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

// The race hub.
GameEventDispatcher& Events();
bool ReviewBuild();
bool X2BoostRuns();
bool X5BoostRuns();
bool MergeGuideDone();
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
