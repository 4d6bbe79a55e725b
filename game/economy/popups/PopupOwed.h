#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Decimal.h"

// What the level-up and new-car pop-ups show as the player's and has not been collected yet,
// kept in the profile from the frame that stores the new level or the new highest car, so that
// a game that quits (the back key) or is killed with a pop-up up shows it again at the next
// start and pays it once.
//
// "PendingLevelUpReward": "C,D,S", the coins and the whole diamonds pending (decimal texts) and
// the slots the level-ups added (shown again, never added again). "PendingNewCar": the level of
// the car whose pop-up shows ("7"; the number 7 reads too). Empty or absent: nothing owed. Both
// are read by game/core/profile/StoredRecord.h. The level-up reward ends with its
// collect, the new car's with its collect or its paid ad, in the frame that pays.
namespace game::popup_owed {

inline constexpr std::string_view kLevelUpKey = "PendingLevelUpReward";
inline constexpr std::string_view kNewCarKey = "PendingNewCar";

struct LevelUpReward {
    engine::Decimal coins;
    engine::Decimal diamonds;
    int slots = 0;
    bool Any() const;
};

// Nothing for a text of no such form (a damaged record).
std::optional<LevelUpReward> ParseLevelUp(std::string_view stored);
std::string FormatLevelUp(const LevelUpReward& reward);

// What an earlier run left owed. A damaged record (a number under the level-up's, diamonds with
// a fraction), or one owing more than the level-ups up to the player's level pay (a car above
// the highest reached), owes nothing: it is discarded (stored_record::Discard).
LevelUpReward LoadLevelUp();
void StoreLevelUp(const LevelUpReward& reward);
void ClearLevelUp();
// 0 when no car is owed.
int LoadNewCar();
void StoreNewCar(int carLevel);
void ClearNewCar();

// Opens the pop-ups again for what an earlier run left owed (the level-up's first, the new
// car's over it, as a merge opens them), once the remote configuration is there: their ad
// buttons follow it.
void OfferAgain();

}  // namespace game::popup_owed
