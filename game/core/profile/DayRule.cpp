#include "game/core/profile/DayRule.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace game::day_rule {
namespace {

std::optional<CalendarDate> ReadBefore(std::string_view key) {
    const std::string beforeKey = BeforeKey(key);
    if (!engine::PlayerPrefs::HasKey(beforeKey)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(beforeKey, "");
    std::optional<CalendarDate> day = profile_text::ParseDate(text);
    if (!day) {
        engine::Log::Warning("Profile value " + beforeKey + " \"" + engine::LogText(text) +
                             "\" is not a date; no day before the latest is remembered");
    }
    return day;
}

}  // namespace

Turn Judge(const std::optional<CalendarDate>& latest, const std::optional<CalendarDate>& before,
           const CalendarDate& today) {
    if (!latest || today > *latest) return Turn::NewDay;
    if (today == *latest) return Turn::Paid;
    if (!before) return Turn::CountsAsToday;
    return today > *before ? Turn::NewDay : Turn::Paid;
}

Turn Check(std::string_view key, const std::optional<CalendarDate>& latest,
           const CalendarDate& today) {
    const Turn turn = Judge(latest, ReadBefore(key), today);
    if (turn == Turn::CountsAsToday) {
        engine::Log::Warning(std::string(key) + ": the latest paid day " +
                             profile_text::FormatDate(*latest) + " lies after today " +
                             profile_text::FormatDate(today) +
                             "; today counts as paid, and the next day is due");
    }
    return turn;
}

CalendarDate Record(std::string_view key, const std::optional<CalendarDate>& latest,
                    const CalendarDate& today) {
    if (latest && today == *latest) return today;
    const std::string beforeKey = BeforeKey(key);
    if (!latest || today > *latest) {
        if (latest) engine::PlayerPrefs::SetString(beforeKey, profile_text::FormatDate(*latest));
        return today;
    }
    // A day before the latest: the latest stays, today becomes the day before it.
    const std::optional<CalendarDate> before = ReadBefore(key);
    engine::PlayerPrefs::SetString(
        beforeKey, profile_text::FormatDate(before ? std::max(*before, today) : today));
    return *latest;
}

std::string BeforeKey(std::string_view key) {
    return std::string(key) + ".before";
}

CalendarDate Today() {
    const engine::DateTime now = engine::DateTime::Now();
    return {now.Year(), now.Month(), now.Day()};
}

}  // namespace game::day_rule
