/*
 * Decides whether today is due for a daily feature and keeps the days it paid earlier beside its
 * key. Check reads those days from the store and leaves the decision to Judge, which works only on
 * the values it is given. Record folds a day into them, writes them back and returns the latest
 * day, which the caller stores itself. Record therefore needs `latest` as it stood before that
 * store.
 */
#include "game/core/profile/DayRule.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/util/UtilTools.h"

namespace game::day_rule {
namespace {

using Run = std::pair<CalendarDate, CalendarDate>;

// Carries over month and year ends: January 31 gives February 1, December 31 gives January 1 of
// the next year. Normalize uses it to see that two runs touch though they share no day.
CalendarDate NextDay(const CalendarDate& day) {
    if (day.day < engine::DateTime::DaysInMonth(day.year, day.month))
        return {day.year, day.month, day.day + 1};
    if (day.month < 12) return {day.year, day.month + 1, 1};
    return {day.year + 1, 1, 1};
}

// Sorts the runs, joins those that touch, and folds into `upTo` those that reach it.
void Normalize(PaidBefore& paid) {
    // The loop below compares each run only with the last joined one, which is enough only when
    // the runs come in order of their first day.
    std::sort(paid.runs.begin(), paid.runs.end());
    std::vector<Run> joined;
    for (const Run& run : paid.runs) {
        if (!joined.empty() && run.first <= NextDay(joined.back().second)) {
            // The maximum matters when a run lies inside the one before it: 1-9 followed by 3-4
            // must stay 1-9.
            joined.back().second = std::max(joined.back().second, run.second);
        } else {
            joined.push_back(run);
        }
    }
    paid.runs.clear();
    for (const Run& run : joined) {
        // `upTo` grows as the loop goes, so each run is compared with the grown day. With `upTo`
        // 5, the run 6-7 moves it to 7 and the run 9-9 stays a run, because 8 is unpaid.
        if (paid.upTo && run.first <= NextDay(*paid.upTo)) {
            paid.upTo = std::max(*paid.upTo, run.second);
        } else {
            paid.runs.push_back(run);
        }
    }
}

// Adding a day already covered changes nothing, since Normalize folds it into its run or into
// `upTo`.
void AddDay(PaidBefore& paid, const CalendarDate& day) {
    paid.runs.push_back({day, day});
    Normalize(paid);
}

std::optional<PaidBefore> ReadBefore(std::string_view key) {
    const std::string beforeKey = BeforeKey(key);
    if (!engine::PlayerPrefs::HasKey(beforeKey)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(beforeKey, "");
    // A missing key and an unreadable text both end as nothing, but only the second is logged.
    std::optional<PaidBefore> paid = ParsePaidBefore(beforeKey, text);
    if (!paid) {
        engine::Log::Warning("Profile value " + beforeKey + " \"" + engine::LogText(text) +
                             "\" is not a date; no day before the latest is remembered");
    }
    return paid;
}

}  // namespace

Turn Judge(const std::optional<CalendarDate>& latest, const PaidBefore& before,
           const CalendarDate& today) {
    // With latest June 20, `upTo` June 5 and a run June 10-12, June 21 is new, June 4 and June 11
    // are paid, and June 8 falls through to the end as new.
    if (!latest || today > *latest) return Turn::NewDay;
    if (today == *latest) return Turn::Paid;
    if (!before.upTo) return Turn::CountsAsToday;
    if (today <= *before.upTo) return Turn::Paid;
    for (const Run& run : before.runs)
        if (today >= run.first && today <= run.second) return Turn::Paid;
    return Turn::NewDay;
}

Turn Check(std::string_view key, const std::optional<CalendarDate>& latest,
           const CalendarDate& today) {
    const Turn turn = Judge(latest, ReadBefore(key).value_or(PaidBefore{}), today);
    // `latest` holds a value in this branch, because Judge answers NewDay when there is none.
    if (turn == Turn::CountsAsToday) {
        engine::Log::Warning(std::string(key) + ": the latest paid day " +
                             profile_text::FormatDate(*latest) + " lies after today " +
                             profile_text::FormatDate(today) +
                             "; today counts as paid, and the next day is due");
    }
    return turn;
}

// With latest June 20, today June 8 and nothing remembered, `upTo` becomes June 8 and June 20 is
// returned, so June 9 comes due next.
CalendarDate Record(std::string_view key, const std::optional<CalendarDate>& latest,
                    const CalendarDate& today) {
    if (!latest || today == *latest) return today;
    PaidBefore paid = ReadBefore(key).value_or(PaidBefore{});
    // Nothing remembered before the latest: the earlier of the two days stands for every day
    // up to it.
    if (!paid.upTo) paid.upTo = std::min(*latest, today);
    // The latest day stays under the feature's own key; only a day that is no longer the
    // latest joins the days before it.
    AddDay(paid, today > *latest ? *latest : today);
    // One call adds at most one run, so folding one is enough for a list that was within the
    // limit. Normalize left the earliest in front.
    if (paid.runs.size() > kMaxPaidRuns) {
        engine::Log::Warning(std::string(key) + ": more than " + std::to_string(kMaxPaidRuns) +
                             " runs of paid days; the days up to " +
                             profile_text::FormatDate(paid.runs.front().second) + " count as paid");
        paid.upTo = paid.runs.front().second;
        paid.runs.erase(paid.runs.begin());
    }
    engine::PlayerPrefs::SetString(BeforeKey(key), FormatPaidBefore(paid));
    return std::max(*latest, today);
}

std::string LatestDayText(std::string_view key) {
    const auto day = stored_record::ReadText(
        key,
        [](std::string_view text) {
            return text == profile_text::kNeverDate || profile_text::ParseDate(text).has_value();
        },
        "not a date", "counted as paid today");
    if (!day.damaged) return day.value.value_or(std::string(profile_text::kNeverDate));
    // Read as never, it would pay today a second time.
    const std::string today = profile_text::FormatDate(Today());
    // Stored at once, so that the next read finds a date and not the damaged value again.
    engine::PlayerPrefs::SetString(key, today);
    return today;
}

std::string FormatPaidBefore(const PaidBefore& before) {
    // Runs are written only behind an `upTo`, as the parser takes the first date for it; Record
    // sets `upTo` before it formats.
    if (!before.upTo) return {};
    std::string text = profile_text::FormatDate(*before.upTo);
    for (const Run& run : before.runs) {
        text += ";" + profile_text::FormatDate(run.first);
        if (run.second != run.first) text += "-" + profile_text::FormatDate(run.second);
    }
    return text;
}

std::optional<PaidBefore> ParsePaidBefore(std::string_view key, std::string_view text) {
    const std::vector<std::string_view> parts = UtilTools::Split(text, ';');
    PaidBefore paid(profile_text::ParseDate(parts.front()));
    if (!paid.upTo) return std::nullopt;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const size_t dash = part.find('-');
        // Without a dash, substr takes the whole part and `to` copies `from`, which makes a run of
        // one day.
        const std::optional<CalendarDate> from = profile_text::ParseDate(part.substr(0, dash));
        const std::optional<CalendarDate> to =
            dash == std::string_view::npos ? from : profile_text::ParseDate(part.substr(dash + 1));
        // A run whose last day lies before its first is dropped too, since Normalize and Judge
        // rely on that order.
        if (from && to && *from <= *to) {
            paid.runs.push_back({*from, *to});
        } else {
            engine::Log::Warning("Profile value " + std::string(key) + ": the run \"" +
                                 engine::LogText(part) + "\" is not a run of dates; it is dropped");
        }
    }
    // The stored runs may touch or stand out of order: June 5, then June 6 and June 10-12, becomes
    // `upTo` June 6 with one run.
    Normalize(paid);
    return paid;
}

std::string BeforeKey(std::string_view key) {
    return std::string(key) + ".before";
}

CalendarDate Today() {
    // A single reading supplies all three fields, so midnight passing between them cannot mix two
    // dates.
    const engine::DateTime now = engine::DateTime::Now();
    return {now.Year(), now.Month(), now.Day()};
}

}  // namespace game::day_rule
