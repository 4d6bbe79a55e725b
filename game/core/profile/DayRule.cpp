#include "game/core/profile/DayRule.h"

#include <string>

#include "engine/base/Log.h"
#include "game/core/profile/GameClock.h"

namespace game::day_rule {

Turn Judge(const std::optional<CalendarDate>& stored, const CalendarDate& today,
           std::string_view key) {
    if (!stored || *stored < today) return Turn::NewDay;
    if (*stored == today) return Turn::SameDay;
    engine::Log::Warning(std::string(key) + ": the stored day " +
                         profile_text::FormatDate(*stored) + " lies after today " +
                         profile_text::FormatDate(today) +
                         "; it counts as today, and today is stored in its place");
    return Turn::AfterToday;
}

CalendarDate DateOf(const engine::DateTime& at) {
    return {at.Year(), at.Month(), at.Day()};
}

CalendarDate Today() {
    return DateOf(LocalNow());
}

}  // namespace game::day_rule
