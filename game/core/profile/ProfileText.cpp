#include "game/core/profile/ProfileText.h"

#include <cmath>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"

namespace game::profile_text {
namespace {

bool IsNegative(const engine::Decimal& value) {
    return value < engine::Decimal();
}

void Damaged(std::string_view key, std::string_view what, std::string_view text) {
    engine::Log::Warning("Profile value " + std::string(key) + ": " + std::string(what) + " \"" +
                         std::string(text) + "\"; using the default");
}

// A non-negative decimal field of the user record.
engine::Decimal ReadAmount(std::string_view field, std::string_view name) {
    std::optional<engine::Decimal> value = engine::Decimal::Parse(field);
    if (!value) {
        Damaged("Zorvan_UserData", std::string(name) + " is not a number", field);
        return engine::Decimal();
    }
    if (IsNegative(*value)) {
        Damaged("Zorvan_UserData", std::string(name) + " is negative", field);
        return engine::Decimal();
    }
    return *value;
}

int ReadCount(std::string_view field, std::string_view name, int fallback) {
    std::optional<int> value = ParseInt(field);
    if (!value || *value < 0) {
        Damaged("Zorvan_UserData", std::string(name) + " is not a count", field);
        return fallback;
    }
    return *value;
}

std::string AmountText(const engine::Decimal& value, std::string_view name) {
    if (!IsNegative(value)) return value.ToString();
    engine::Log::Warning("Profile save: " + std::string(name) + " is negative (" +
                         value.ToString() + "); stored as 0");
    return "0";
}

int NonNegative(int value, std::string_view name) {
    if (value >= 0) return value;
    engine::Log::Warning("Profile save: " + std::string(name) + " is negative (" +
                         std::to_string(value) + "); stored as 0");
    return 0;
}

}  // namespace

std::string FormatCoin(double coins) {
    return engine::FormatGeneral(coins);
}

std::optional<double> ParseCoin(std::string_view text) {
    std::optional<double> value = engine::ParseDouble(text);
    if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
    return value;
}

UserRecord ParseUserRecord(std::string_view text) {
    UserRecord record;
    std::vector<std::string_view> fields = Split(text, '-');
    if (fields.size() != 5) {
        Damaged("Zorvan_UserData", "the record does not have five fields", text);
        return record;
    }
    record.level = ReadCount(fields[0], "the level", 1);
    if (record.level < 1) {
        Damaged("Zorvan_UserData", "the level is below 1", fields[0]);
        record.level = 1;
    } else if (record.level > kMaxUserLevel) {
        Damaged("Zorvan_UserData", "the level is above the top level", fields[0]);
        record.level = kMaxUserLevel;
    }
    record.exp = ReadCount(fields[1], "the experience", 0);
    record.currency = ReadAmount(fields[2], "the currency");
    record.diamonds = ReadAmount(fields[3], "the diamonds");
    record.slots = ReadCount(fields[4], "the slot count", 4);
    if (record.slots < 1) {
        Damaged("Zorvan_UserData", "the slot count is below 1", fields[4]);
        record.slots = 4;
    } else if (record.slots > kMaxSlots) {
        Damaged("Zorvan_UserData", "the slot count is above the grid's size", fields[4]);
        record.slots = kMaxSlots;
    }
    return record;
}

std::string FormatUserRecord(const UserRecord& record) {
    std::string text = std::to_string(NonNegative(record.level, "the level"));
    text += '-';
    text += std::to_string(NonNegative(record.exp, "the experience"));
    text += '-';
    text += AmountText(record.currency, "the currency");
    text += '-';
    text += AmountText(record.diamonds, "the diamonds");
    text += '-';
    text += std::to_string(NonNegative(record.slots, "the slot count"));
    return text;
}

std::vector<int> ParseSlotRecord(std::string_view text) {
    std::vector<std::string_view> fields = Split(text, '-');
    if (text.empty()) {
        Damaged("planeInfo", "the record is empty", text);
        fields = Split(kDefaultSlotRecord, '-');
    }
    if (fields.size() > static_cast<size_t>(kMaxSlots)) {
        Damaged("planeInfo", "the record has more cells than the grid", text);
        fields.resize(kMaxSlots);
    }
    std::vector<int> cells;
    cells.reserve(fields.size());
    for (std::string_view field : fields) {
        std::optional<int> level = ParseInt(field);
        if (!level || *level < 0 || *level > kMaxCarLevel) {
            Damaged("planeInfo", "a cell is not a car level", field);
            cells.push_back(0);
        } else {
            cells.push_back(*level);
        }
    }
    return cells;
}

std::string FormatSlotRecord(std::span<const int> cells) {
    if (cells.size() > static_cast<size_t>(kMaxSlots)) {
        engine::Log::Warning("Profile save: " + std::to_string(cells.size()) +
                             " slots; only the first " + std::to_string(kMaxSlots) + " are kept");
        cells = cells.first(kMaxSlots);
    }
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) text += '-';
        int level = cells[i];
        text += std::to_string(level < 0 || level > kMaxCarLevel ? 0 : level);
    }
    return text;
}

std::string FormatTicks(int64_t ticks) {
    return std::to_string(ticks);
}

std::optional<int64_t> ParseTicks(std::string_view text) {
    std::optional<int64_t> ticks = engine::ParseInt64(text);
    if (!ticks || !engine::DateTime::IsValidTicks(*ticks)) return std::nullopt;
    return ticks;
}

std::string FormatDate(const CalendarDate& date) {
    return std::to_string(date.year) + ',' + std::to_string(date.month) + ',' +
           std::to_string(date.day);
}

std::optional<CalendarDate> ParseDate(std::string_view text) {
    std::vector<std::string_view> fields = Split(text, ',');
    if (fields.size() != 3) return std::nullopt;
    std::optional<int> year = ParseInt(fields[0]);
    std::optional<int> month = ParseInt(fields[1]);
    std::optional<int> day = ParseInt(fields[2]);
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

bool IsEarlierDay(std::string_view stored, const CalendarDate& today) {
    if (stored == kNeverDate) return true;
    std::optional<CalendarDate> date = ParseDate(stored);
    if (!date) {
        Damaged("ChallengDayTime", "not a date", stored);
        return true;
    }
    return *date < today;
}

std::optional<int> ParseInt(std::string_view text) {
    return engine::ParseInt(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace game::profile_text
