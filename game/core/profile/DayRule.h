#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/profile/ProfileText.h"

namespace game::day_rule {

// The one rule of "a new day" of the daily features (sign-in, challenge tickets, daily tasks,
// the daily diamonds of cards and packages, the rating prompt), with whole dates on the device's
// clock.
//
// A feature remembers the latest day it paid (or reset) under its own key, in its own form, and
// the days it paid before that beside it, under the key followed by ".before" (PaidBefore).
// Today is due when it lies after the latest paid day, or before it on a day never paid: after
// runs whose clock stood ahead, the days up to those runs' days come due one by one as the
// clock reaches them, and the days those runs paid stay paid. So a clock set back pays no day
// twice, and no sequence of jumps ahead locks a feature beyond today. With no paid day
// remembered before the latest, today counts as paid and is remembered, so the next day is due.
using profile_text::CalendarDate;

// The days paid before the latest: every day up to `upTo`, and the runs of days after it (the
// first and last day of each, in order, none touching another or `upTo`) that the clock paid
// while it stood ahead. Stored as "y,m,d" followed by ";y,m,d" for a single day or
// ";y,m,d-y,m,d" for each run.
struct PaidBefore {
    // A single day remembered stands for every day up to it, as the stored text of one date.
    PaidBefore(std::optional<CalendarDate> upToDay = std::nullopt,
               std::vector<std::pair<CalendarDate, CalendarDate>> paidRuns = {})
        : upTo(upToDay), runs(std::move(paidRuns)) {}

    std::optional<CalendarDate> upTo;
    std::vector<std::pair<CalendarDate, CalendarDate>> runs;
};
// The most runs remembered; past it the earliest run joins `upTo` (its gap counts as paid).
inline constexpr size_t kMaxPaidRuns = 8;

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

// The latest paid day of a feature that stores it under `key` as profile_text::FormatDate
// does: "-" for never (also for a missing key). A damaged value (another text, or a number)
// counts as paid today: it is set aside (game/core/profile/StoredRecord.h) and today stored in
// its place, so that today pays nothing more and the next day is due.
std::string LatestDayText(std::string_view key);

// The rule itself, on the remembered days.
Turn Judge(const std::optional<CalendarDate>& latest, const PaidBefore& before,
           const CalendarDate& today);

// The text of PaidBefore and back; nothing for a text whose first day is not a date (a run
// that is not one is dropped with a log line naming `key`).
std::string FormatPaidBefore(const PaidBefore& before);
std::optional<PaidBefore> ParsePaidBefore(std::string_view key, std::string_view text);

// The key beside `key` that holds the paid day before the latest.
std::string BeforeKey(std::string_view key);

// The device's date today.
CalendarDate Today();

}  // namespace game::day_rule
