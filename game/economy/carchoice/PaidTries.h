#pragma once

namespace game::paid_tries {

// The races of the paid try car not yet used, kept in the profile so that a restart does not
// lose what was paid for: written with the purchase (in its frame), counted down as finished
// level races use them, and handed back to the race hub when the main screen starts. The free
// offer's tries are not kept.
inline constexpr const char* kRacesKey = "PayTryCarRaces";
inline constexpr const char* kLevelKey = "PayTryCarLevel";

// The purchase: `races` level races with the car of `level`.
void Store(int level, int races);
// A finished level race has used a try and the hub has `triesLeft` now: the stored races follow
// it down (never up; a race bought during its own race counts one more in the hub than here).
void RaceCounted(int triesLeft);
// The races stored, 0 when none. A count that does not read as 0 to kRaces races (a real reads
// by its text: 3.0 is 3) is set aside (game/core/profile/StoredRecord.h) and cleared.
int StoredRaces();
// At the start: stored races give the hub the paid car and those races. False when none.
bool Restore();

}  // namespace game::paid_tries
