#pragma once

#include <string_view>

// The offline income offered and not yet collected, kept in the profile from the moment the
// offer shows until it is collected or closed, so that a game killed in between offers it again
// at the next start. Stored under "OfflineRewardOwed" as a coin text ("12345.5"; a number of
// coins reads too); empty or absent when nothing is owed.
namespace game::offline_owed {

inline constexpr std::string_view kKey = "OfflineRewardOwed";

// The coins owed; 0 when none are. No offer is larger than `largestOffer` (the largest the
// offline table can make at the grid's output, income::LargestOfflineOffer): a record beyond
// it, or one that is no coin amount, is damaged and discarded (stored_record::Discard): nothing
// is owed.
double Load(double largestOffer);
// Stores `coins` as owed (nothing owed for 0 or less).
void Store(double coins);
void Clear();

}  // namespace game::offline_owed
