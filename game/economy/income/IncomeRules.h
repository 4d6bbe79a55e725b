#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Decimal.h"
#include "game/core/profile/GameClock.h"

namespace game::income {

// The income boost and income prop figures and the offline income arithmetic, on plain values.

// The x2 boost panel: 150 s of the boost for 3 diamonds; its bar is full from 30 minutes left.
inline constexpr int kX2BoostPrice = 3;
inline constexpr float kBoostBarSeconds = 1800;
// The bar's value for whole seconds left (negative once the boost is over): 0 to 1.
float BoostBarValue(int secondsLeft);
// Whether a grant would add nothing to the x2 boost of stored end `storedEnd` at `nowTicks`:
// the boost already ends as far ahead as the grants go (GameData::kMaxBoostAheadSeconds), or
// less than a second short of it, which no clock of the boost would show.
bool BoostGrantAddsNothing(std::string_view storedEnd, int64_t nowTicks);
// The x2 panel's refusal of a purchase that would add nothing.
inline constexpr std::string_view kBoostFullText = "加速时间已达上限";

// The three income props: hours of the grid's output per second, paid at once, for diamonds.
struct TimeProp {
    double hours;
    int diamonds;
};
inline constexpr std::array<TimeProp, 3> kTimeProps = {{{4.0, 55}, {24.0, 255}, {48.0, 430}}};
// The grid's output (before the multiplier) for `hours`, multiplied in double as output x hours
// x 60 x 60. An amount beyond the decimal range stays at the largest decimal.
engine::Decimal PropReward(const engine::Decimal& outputPerSecond, double hours);

// An absence shorter than this pays no offline income.
inline constexpr double kMinOfflineMinutes = 10.0;

// Minutes from the stored time of the last save to `nowTicks`, with fractions. Nothing (with a
// log line for a damaged text) when there is no stored time, when it is not a tick count, or
// when it lies before kEarliestSave: no save of this game is that old, so such a text can only
// be damaged and would pay centuries of income. A stored time after now gives a negative
// absence.
std::optional<double> MinutesAway(std::string_view lastTime, int64_t nowTicks);
inline constexpr int64_t kEarliestSave = GameClock::kEarliestTicks;

// One row of the offline reward table: minutes from min_time (inclusive) to max_time
// (exclusive) pay revenue_multiple.
struct OfflineBracket {
    int min_time = 0;
    int max_time = 0;
    float revenue_multiple = 0;
};
// The longest absence the table knows, in minutes, and so the most an offer pays for: the
// largest max_time of its rows, in whatever order they stand (a year in the shipped table).
// Nothing for an empty table.
std::optional<double> LongestOfflineMinutes(std::span<const OfflineBracket> rows);
// The minutes of an absence that are paid: at most LongestOfflineMinutes. All of them for an
// empty table.
double PaidOfflineMinutes(double minutes, std::span<const OfflineBracket> rows);
// The multiple of an absence: the last row's by default, else that of the last row in table
// order whose bracket holds the minutes. 0 for an empty table.
float OfflineMultiple(double minutes, std::span<const OfflineBracket> rows);
// Seconds away times output per second times the multiple: ((minutes x output) x 60) x multiple.
double OfflineReward(double minutes, double outputPerSecond, float multiple);
// The largest offer the table can make at a grid output: its longest absence at its largest
// multiple. No offer of that output exceeds it; 0 for an empty table (which offers nothing).
double LargestOfflineOffer(double outputPerSecond, std::span<const OfflineBracket> rows);

}  // namespace game::income
