/*
 * Keeps two integers in the key-value store, the races left and the level of the car, and turns
 * them back into the hub's try car at start. Store writes both, RaceCounted lowers the count after
 * a race, and Restore hands the car and then its races to the hub. RaceCounted and Restore both
 * begin with StoredRaces, so a damaged count is dealt with before they act on it.
 */
#include "game/economy/carchoice/PaidTries.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/economy/carchoice/PayTryCarPanel.h"
#include "game/economy/carchoice/TryCarPanel.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/services/Seams.h"

namespace game::paid_tries {
namespace {

using engine::PlayerPrefs;

void Clear() {
    PlayerPrefs::DeleteKey(kRacesKey);
    PlayerPrefs::DeleteKey(kLevelKey);
}

}  // namespace

void Store(int level, int races) {
    PlayerPrefs::SetInt(kLevelKey, level);
    PlayerPrefs::SetInt(kRacesKey, races);
}

int StoredRaces() {
    if (!PlayerPrefs::HasKey(kRacesKey)) return 0;
    // A count that does not read, or one above a purchase's, is no count of races paid for: it
    // is set aside, and the record cleared.
    const int races = stored_record::ReadWhole(
        kRacesKey, {.highest = PayTryCarPanel::kRaces, .aboveIsDamaged = true});
    // The level goes with the count, so no level stays behind without races.
    if (races == 0) Clear();
    return races;
}

void RaceCounted(int triesLeft) {
    const int stored = StoredRaces();
    if (stored == 0) return;
    // A purchase made during a race gives the hub 11 and the store 10: that race's result leaves
    // 10 in both, the next one 9.
    const int left = std::clamp(triesLeft, 0, stored);
    if (left == 0) {
        Clear();
        return;
    }
    PlayerPrefs::SetInt(kRacesKey, left);
}

bool Restore() {
    const int races = StoredRaces();
    if (races == 0) return false;
    // What the purchase gives: the car ten levels above the highest.
    const int bought =
        TryCarPanel::TryCarLevel(GameData::HighestCarLevel(), PayTryCarPanel::kLevelsAbove);
    const int level = stored_record::ReadWhole(
        kLevelKey, {.absent = bought, .damaged = bought, .lowest = 1, .writeBack = true});
    const CarItem* car = FindCarRow(level);
    if (!car) {
        // The read sets only a lower bound of 1, so a whole number such as 999 gets this far
        // without a row.
        stored_record::SetAside(kLevelKey, std::to_string(level), "names no car",
                                "level " + std::to_string(bought) + " is taken");
        car = FindCarRow(bought);
        if (!car) return false;
        PlayerPrefs::SetInt(kLevelKey, bought);
    }
    economy::SetTryCar(*car);
    economy::TakeTryCar(races);
    engine::Log::Info("Paid try car of level " + std::to_string(car->ID) + ": " +
                      std::to_string(races) + " races left");
    return true;
}

}  // namespace game::paid_tries
