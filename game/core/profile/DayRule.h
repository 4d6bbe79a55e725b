#pragma once

#include <optional>
#include <string_view>

#include "engine/base/DateTime.h"
#include "game/core/profile/ProfileText.h"

namespace game::day_rule {

// The one rule of "a new day" of the daily features (sign-in, challenge tickets, daily tasks,
// the daily diamonds of cards and packages, the rating prompt): a feature keeps the day it last
// paid or reset, and today is judged against it as a whole date, on the game's clock
// (game/core/profile/GameClock.h).
enum class Turn {
    // Never stored, or a day before today: the day's payout or reset is due.
    NewDay,
    // Today: done for the day.
    SameDay,
    // A day after today, which the game's own clock never stores (the profile comes from a
    // run whose clock went back before this clock was kept): counts as today, and the feature
    // stores today as its day, so that nothing is paid again and tomorrow is a new day.
    AfterToday,
};

using profile_text::CalendarDate;

// `stored` nothing for never. A day after today is logged, naming `key`.
Turn Judge(const std::optional<CalendarDate>& stored, const CalendarDate& today,
           std::string_view key);

CalendarDate DateOf(const engine::DateTime& at);
// The game's date today.
CalendarDate Today();

}  // namespace game::day_rule
