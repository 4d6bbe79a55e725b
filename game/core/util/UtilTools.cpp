#include "game/core/util/UtilTools.h"

#include "engine/base/NumberText.h"
#include "game/core/data/CellParse.h"
#include "game/core/data/TextAssets.h"

namespace game {
namespace {

std::string TwoDigits(int64_t value) {
    std::string text = engine::FormatInt(value);
    return text.size() < 2 ? "0" + text : text;
}

// The clock fields of a span of seconds, counted from midnight of day 0.
struct ClockParts {
    int64_t days, hours, minutes, seconds;
};

ClockParts Split(int64_t seconds) {
    return {seconds / 86400, (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60};
}

std::string HoursMinutesSeconds(const ClockParts& p) {
    return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string MinutesSeconds(const ClockParts& p) {
    return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

}  // namespace

int64_t UtilTools::LongParse(std::string_view value, int64_t defaultValue) {
    return engine::ParseInt64(value).value_or(defaultValue);
}

int UtilTools::IntParse(std::string_view value, int defaultValue) {
    return engine::ParseInt(value).value_or(defaultValue);
}

float UtilTools::FloatParse(std::string_view value, float defaultValue) {
    return engine::ParseFloat(value).value_or(defaultValue);
}

bool UtilTools::BoolParse(std::string_view value, bool defaultValue) {
    const std::string_view word = TrimSpace(value);
    if (word.empty()) return defaultValue;
    if (EqualsIgnoreCase(word, "true")) return true;
    if (EqualsIgnoreCase(word, "false")) return false;
    if (const std::optional<int32_t> number = engine::ParseInt(word)) return *number == 1;
    return defaultValue;
}

std::string UtilTools::TimeFormatWithoutHour(int sceond) {
    if (sceond <= 0) return "00:00";
    const ClockParts parts = Split(sceond);
    return parts.hours == 0 ? MinutesSeconds(parts) : HoursMinutesSeconds(parts);
}

std::string UtilTools::TimeFormatWitDay(int64_t sceond) {
    if (sceond <= 0) return "00:00";
    const ClockParts parts = Split(sceond);
    if (parts.days > 0)
        return UtilTools::StringBuilder(parts.days, "天", HoursMinutesSeconds(parts));
    return parts.hours == 0 ? MinutesSeconds(parts) : HoursMinutesSeconds(parts);
}

std::string UtilTools::TimeFormat(int sceond) {
    if (sceond < 0) return "00:00:00";
    return HoursMinutesSeconds(Split(sceond));
}

void UtilTools::SetLayer(engine::GameObject& go, int layer) {
    if (go.layer() != layer) go.setLayer(layer);
    for (engine::Transform* child : go.transform().children())
        SetLayer(child->gameObject(), layer);
}

}  // namespace game
