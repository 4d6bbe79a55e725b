#pragma once

#include <string_view>

#include "game/track/road/RoadRules.h"

// The results of the races against AI cars, stored under two counts that steer the corner walls
// of the next such race.
namespace game::road {

inline constexpr std::string_view kFailCountKey = "FailCount";
inline constexpr std::string_view kSuccessCountKey = "SuccessCount";

// The stored counts, as GameData::StoredCount reads them: never below 0, a value that does not
// read is set aside and 0 stored in its place.
WallResults StoredWallResults();
// A race won or lost: its count one up (it stops at the largest integer), the other back to 0.
void CountWallResult(bool won);

}  // namespace game::road
