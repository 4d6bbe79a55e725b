#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Decimal.h"

// What a race result owes the player until it is taken, kept in the profile so that a game
// killed on a result screen, or during an endless run, loses nothing and pays nothing twice.
//
// Stored under "PendingResultReward", one result at a time:
// - "" (or absent): nothing owed;
// - "ticket": an endless run has spent its ticket and has no result yet; a start that finds it
//   gives the ticket back (the run is void: its pickups were never the player's);
// - "D,C": a result shown and not taken, worth D diamonds (a whole number) and C coins (decimal
//   texts, "5,0"). A number under the key is none of these forms.
// Each result stores what it owes in the frame it shows (with the level advance it makes), and
// taking the reward ends the debt in the frame that pays it.
namespace game::result_owed {

inline constexpr std::string_view kKey = "PendingResultReward";
inline constexpr std::string_view kTicket = "ticket";

struct Owed {
    bool ticket = false;
    engine::Decimal diamonds;
    engine::Decimal coins;
    bool Any() const;
};

// Nothing for a text that is none of the forms above (a damaged record: it cannot say what
// was owed).
std::optional<Owed> Parse(std::string_view stored);
std::string Format(const Owed& owed);

// What an earlier run left owed. A damaged record, or one owing more than any result can pay,
// owes nothing: it is discarded (stored_record::Discard of game/core/profile/StoredRecord.h).
Owed Load();
void Store(const Owed& owed);
void Clear();

// Pays what an earlier run left owed (diamonds and coins with the counters' flights, or the
// ticket back, up to a day's tries) and stores the payment and the end of the debt in the same
// frame. Answers what was paid (nothing owed: !Any()).
Owed PayOwed();

}  // namespace game::result_owed
