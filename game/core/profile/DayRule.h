#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/profile/ProfileText.h"

namespace game::day_rule {

// The one rule of "a new day" of the daily features (sign-in, challenge tickets, daily tasks,
// the daily diamonds of cards and packages, the rating prompt), with whole dates on the device's
// clock.
//
// A feature remembers the latest day it paid (or reset) under its own key, in its own form, and
// the paid day before that beside it, under the key followed by ".before" ("y,m,d"). Today is
// due when it lies after the latest paid day, or between the two (a day never paid: after a run
// whose clock stood ahead, the days up to that run's day come due one by one as the clock
// reaches them). A day before both counts as paid, so a clock set back pays no day twice. With
// no paid day remembered before the latest, today counts as paid and is remembered, so the next
// day is due: a latest day ahead of the clock never locks the feature beyond today.
using profile_text::CalendarDate;

enum class Turn {
    // Pay (or reset), then Record.
    NewDay,
    // Paid already, or before the days remembered.
    Paid,
    // Before the latest paid day with none remembered before it: counts as paid; Record it.
    CountsAsToday,
};

// The turn of `today` for the feature whose latest paid day, as read from `key`, is `latest`
// (nothing for never). A counted day is logged, naming the key.
Turn Check(std::string_view key, const std::optional<CalendarDate>& latest,
           const CalendarDate& today);
// Remembers today as paid (a new day or a counted one): stores the day before beside `key` and
// returns the latest paid day for the feature to store under `key`: today, or the latest as it
// was when today lies before it.
CalendarDate Record(std::string_view key, const std::optional<CalendarDate>& latest,
                    const CalendarDate& today);

// The rule itself, on the two remembered days.
Turn Judge(const std::optional<CalendarDate>& latest, const std::optional<CalendarDate>& before,
           const CalendarDate& today);

// The key beside `key` that holds the paid day before the latest.
std::string BeforeKey(std::string_view key);

// The device's date today.
CalendarDate Today();

}  // namespace game::day_rule
