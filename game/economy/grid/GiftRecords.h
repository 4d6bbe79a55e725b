#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::gift_records {

// The stored forms of what the grid owes or shows beyond its cars, so that a restart keeps them:
// - "GridBoxes": the box type shown in each cell, in grid order, "-"-joined, 0 for no box;
// - "FreeCarBoxes": the type of each free gift car still owed, in the order they drop;
// - "CritCharges": the crit charges left.
inline constexpr std::string_view kGridBoxes = "GridBoxes";
inline constexpr std::string_view kFreeCarBoxes = "FreeCarBoxes";
inline constexpr std::string_view kCritCharges = "CritCharges";

inline constexpr int kBoxTypes = 9;
// The most free cars a stored queue may owe: a full grid waiting out hundreds of car prizes.
inline constexpr int kMaxOwedBoxes = 1000;

// Box types from their text; nothing when an entry is not 0..9 (or, with `allowEmpty` false,
// not 1..9), with `why` naming the first such entry.
std::optional<std::vector<int>> ParseBoxes(std::string_view text, bool allowEmpty,
                                           std::string* why = nullptr);
std::string FormatBoxes(const std::vector<int>& types);

// A damaged record of boxes (an entry that is no box type, or a value that is no text) grants
// nothing: it is discarded, its text kept under its key + ".damaged" (stored_record::ReadOwed
// of game/core/profile/StoredRecord.h), since no reading of it can tell which boxes were owed.
std::vector<int> LoadGridBoxes();
void StoreGridBoxes(const std::vector<int>& types);
// At most kMaxOwedBoxes: a longer queue keeps its first ones, with a log line.
std::vector<int> LoadOwedBoxes();
void StoreOwedBoxes(const std::vector<int>& types);
// 0..20; a value outside reads as the nearest valid count, one that is no whole number as 0,
// each kept aside (stored_record::ReadWhole).
int LoadCritCharges();
void StoreCritCharges(int charges);

}  // namespace game::gift_records
