#pragma once

#include <string>
#include <vector>

namespace game::paid_unlock {

// The grant of a paid car unlock. The car of the bought level goes into a random empty cell
// first; only once it is there does the highest car level rise by the unlock's levels (from
// its value then, capped at 50), the bought level is recorded under the product's key and the
// profile is saved, all in one frame. When no cell is free as the payment arrives (the grid
// filled meanwhile), the unlock is owed: stored under kOwedKey and delivered the same way into
// the first cell that frees, also after a restart. Nothing paid for is lost.
inline constexpr const char* kOwedKey = "PaidCarsOwed";

struct Owed {
    int carLevel = 0;
    int levels = 0;  // 1, 2 or 3
};

// Delivers (true) or owes (false) one paid unlock; unlocks owed from before go first.
bool Grant(int carLevel, int levels);
// Delivers what is owed while cells are free and shows the last car delivered in the new-car
// pop-up; the main screen's clock calls it every second.
void DeliverOwed();
// The owed unlocks, in the order they were paid. A record with an entry that does not read (or
// a number in its place) is set aside (game/core/profile/StoredRecord.h) and stored again with
// the entries that read, which stay owed.
std::vector<Owed> LoadOwed();

}  // namespace game::paid_unlock
