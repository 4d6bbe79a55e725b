#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/DateTime.h"

namespace game {

// The game's local date and time: the device's clock, kept from running backwards.
//
// Every save stores the game's time under "lastTime". When the device clock reads earlier than
// that (it was set back, or an earlier run had it ahead), the game's time stands at the stored
// time and runs on from there with the device clock: the difference is added to the device's
// time and kept under "clockOffset" until the device clock alone passes the game's time again.
// So moving the device clock back never pays a day, an absence or a boost a second time, and
// never locks a daily feature: the game's days go on at the pace of the device's. A clock moved
// ahead cannot be told from time passing and is followed.
namespace game_clock {

// A stored time further ahead of the device clock than this (a century) is damaged and not
// followed.
inline constexpr int64_t kMaxAheadTicks = 36'525 * engine::TimeSpan::kTicksPerDay;

struct Reading {
    int64_t ticks = 0;
    int64_t offsetTicks = 0;
};
// The game's time when the device clock reads `deviceTicks`, after `latestTicks` (the latest
// time stored, nothing for none) with `offsetTicks` (0 or more; a negative or oversized offset
// counts as 0) added so far.
Reading Read(int64_t deviceTicks, std::optional<int64_t> latestTicks, int64_t offsetTicks);

}  // namespace game_clock

// The game's local date and time now, from the device clock and the bound store's "lastTime"
// and "clockOffset". A changed offset is stored at once, with a log line.
engine::DateTime LocalNow();
// The game's date today: LocalNow at midnight.
engine::DateTime LocalToday();

}  // namespace game
