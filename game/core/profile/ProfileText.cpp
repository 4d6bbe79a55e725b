/*
 * Turns the profile's stored texts into amounts, records, slot cells, boost ends and dates, and
 * back into text for saving. The records joined by "-" share one splitter, which folds a minus
 * sign back into its field; each field is then parsed by itself, so a bad one falls back without
 * spoiling its neighbours. The single-value parsers answer nothing for bad text and leave the
 * fallback to the caller, while the record readers log the fault and choose the value themselves.
 */
#include "game/core/profile/ProfileText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "game/core/util/UtilTools.h"

namespace game::profile_text {
namespace {

bool IsNegative(const engine::Decimal& value) {
    return value < engine::Decimal();
}

void Damaged(std::string_view key, std::string_view what, std::string_view text) {
    engine::Log::Warning("Profile value " + std::string(key) + ": " + std::string(what) + " \"" +
                         engine::LogText(text) + "\"; using the default");
}

// A non-negative decimal field of the user record; nullopt, logged, when it is none.
std::optional<engine::Decimal> ReadAmount(std::string_view field, std::string_view name) {
    std::optional<engine::Decimal> value = engine::Decimal::Parse(field);
    if (!value) {
        Damaged("Zorvan_UserData", std::string(name) + " is not a number", field);
        return std::nullopt;
    }
    if (IsNegative(*value)) {
        Damaged("Zorvan_UserData", std::string(name) + " is negative", field);
        return std::nullopt;
    }
    return value;
}

// The minus sign of a negative amount would read as a separator next time, so 0 is written and the
// real value survives only in the log.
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
    // NaN compares false with < 0, so without the isfinite test it would pass as a coin total.
    if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
    return value;
}

std::optional<engine::Decimal> ParseAmount(std::string_view text) {
    std::optional<engine::Decimal> value = engine::Decimal::Parse(text);
    if (!value || IsNegative(*value)) return std::nullopt;
    return value;
}

std::optional<engine::Decimal> ParseWholeAmount(std::string_view text) {
    std::optional<engine::Decimal> value = ParseAmount(text);
    // Whole means that cutting the fraction changes nothing: 30.5 becomes 30, differs and is
    // refused.
    if (!value || engine::Decimal::Truncate(*value) != *value) return std::nullopt;
    return value;
}

namespace {

// One field of a "-"-joined record. An empty field before another is the sign of a negative
// number ("3--5"): one negative field, never a field of its digits.
struct RecordField {
    std::string_view text;
    bool negative = false;
};

std::vector<RecordField> ReadFields(std::string_view text) {
    std::vector<std::string_view> parts = UtilTools::Split(text, '-');
    std::vector<RecordField> fields;
    fields.reserve(std::min<size_t>(parts.size(), 64));
    for (size_t i = 0; i < parts.size(); ++i) {
        // Splitting "3--5" gives "3", "" and "5": ++i skips the empty part and "5" becomes a
        // negative field, two fields in all. An empty last part has no digits after it, so "3-"
        // gives "3" and a plain empty field.
        if (parts[i].empty() && i + 1 < parts.size()) {
            fields.push_back({parts[++i], true});
        } else {
            fields.push_back({parts[i], false});
        }
    }
    return fields;
}

std::string FieldText(const RecordField& field) {
    return field.negative ? "-" + std::string(field.text) : std::string(field.text);
}

// The order must match the indexes by which ParseUserRecord reads the fields, and the size is the
// field count it expects.
constexpr std::array<std::string_view, 5> kUserFields = {
    "the level", "the experience", "the currency", "the diamonds", "the slot count"};

// "a", "a and b", "a, b and c".
std::string JoinNames(std::span<const std::string_view> names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// What a user record of another number of fields than five keeps, in one line.
void LogFieldCount(std::string_view text, size_t fields) {
    std::string what;
    if (fields > kUserFields.size()) {
        what = "the record has " + std::to_string(fields) +
               " fields, not five; the first five are read, the rest is ignored";
    } else {
        // With 4 fields the line says that the first four names are read and the slot count takes
        // its default. A count of five never gets here, so the second list has at least one name.
        const std::span<const std::string_view> names(kUserFields);
        what = "the record has " + std::to_string(fields) + " of its five fields; " +
               JoinNames(names.first(fields)) + (fields == 1 ? " is" : " are") + " read, " +
               JoinNames(names.subspan(fields)) +
               (fields + 1 == names.size() ? " takes its default" : " take their defaults");
    }
    engine::Log::Warning("Profile value Zorvan_UserData \"" + engine::LogText(text) +
                         "\": " + what);
}

}  // namespace

UserRecord ParseUserRecord(std::string_view text) {
    UserRecord record;
    const std::vector<RecordField> fields = ReadFields(text);
    // As the grid record does: the fields that read are kept, each missing or damaged one
    // takes its default by itself (a trailing "-" or a lost field costs no level or diamond).
    if (fields.size() != kUserFields.size()) {
        LogFieldCount(text, fields.size());
        record.damaged = true;
    }
    // Null stands for a field the record does not have. The field count check has already logged
    // and flagged that, so the readers below return the default without another line.
    auto field = [&](size_t i) -> const RecordField* {
        return i < fields.size() ? &fields[i] : nullptr;
    };
    auto count = [&](size_t i, std::string_view name, int fallback) {
        const RecordField* f = field(i);
        if (!f) return fallback;
        // The text of a negative field holds only its digits, so parsing it would turn a stored -5
        // into 5.
        const std::optional<int> value = f->negative ? std::nullopt : ParseInt(f->text);
        if (!value || *value < 0) {
            Damaged("Zorvan_UserData", std::string(name) + " is not a count", FieldText(*f));
            record.damaged = true;
            return fallback;
        }
        return *value;
    };
    auto amount = [&](size_t i, std::string_view name) {
        const RecordField* f = field(i);
        if (!f) return engine::Decimal();
        if (f->negative) {
            Damaged("Zorvan_UserData", std::string(name) + " is negative", FieldText(*f));
            record.damaged = true;
            return engine::Decimal();
        }
        const std::optional<engine::Decimal> value = ReadAmount(f->text, name);
        if (!value) record.damaged = true;
        return value.value_or(engine::Decimal());
    };

    // count() reports through record.damaged, so the flag is lent to the level alone: the earlier
    // finding is put by, the flag restarts as "level missing", and after the range tests it is
    // copied to levelDamaged and joined with the earlier finding. Reading another field before
    // that copy would blame the level for that field's damage.
    const bool recordDamaged = record.damaged;
    record.damaged = !field(0);
    record.level = count(0, "the level", 1);
    // A missing or unreadable level is 1 by now and passes both tests, so fields[0] is used only
    // when it exists. A stored 0 becomes 1 and a stored 35 becomes 30, both marked as damaged.
    if (record.level < 1) {
        Damaged("Zorvan_UserData", "the level is below 1", FieldText(fields[0]));
        record.level = 1;
        record.damaged = true;
    } else if (record.level > kMaxUserLevel) {
        Damaged("Zorvan_UserData", "the level is above the top level", FieldText(fields[0]));
        record.level = kMaxUserLevel;
        record.damaged = true;
    }
    record.levelDamaged = record.damaged;
    record.damaged = record.damaged || recordDamaged;
    record.exp = count(1, "the experience", 0);
    record.currency = amount(2, "the currency");
    record.diamonds = amount(3, "the diamonds");
    // Unlike a level above the top, an excessive count falls to 0, not to its ceiling. A missing
    // field has given 0 already, so fields[3] exists whenever this branch is taken.
    if (record.diamonds > engine::Decimal(kMaxDiamonds)) {
        // No play comes near it: such a count was written by something else than the game.
        Damaged("Zorvan_UserData", "the diamonds lie beyond the range of the count",
                FieldText(fields[3]));
        record.diamonds = engine::Decimal();
        record.damaged = true;
    }
    const RecordField* slots = field(4);
    const std::optional<int> slotCount =
        slots && !slots->negative ? ParseInt(slots->text) : std::nullopt;
    if (!slotCount || *slotCount < 1 || *slotCount > kMaxSlots) {
        // A missing count was logged with the field count. In either case record.slots keeps its
        // initial 4.
        if (slots) Damaged("Zorvan_UserData", "the slot count is not 1 to 12", FieldText(*slots));
        record.slotsDamaged = true;
        record.damaged = true;
    } else {
        record.slots = *slotCount;
    }
    return record;
}

// The field order must stay the one ParseUserRecord reads. Only negative values are changed; a
// level or slot count above its limit is written as it is.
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

namespace {

// Every cell of a slot record, damaged ones empty, however many there are; one log line for
// all the damaged cells.
std::vector<int> ReadSlotCells(std::string_view text) {
    if (text.empty()) {
        Damaged("planeInfo", "the record is empty", text);
        text = kDefaultSlotRecord;
    }
    std::vector<int> cells;
    size_t damaged = 0;
    std::string firstDamaged;
    for (const RecordField& field : ReadFields(text)) {
        const std::optional<int> level = field.negative ? std::nullopt : ParseInt(field.text);
        if (!level || *level < 0 || *level > kMaxCarLevel) {
            // Only the first bad cell is quoted, but each one adds a 0, so that the cells after it
            // keep their positions: "1-99-3" gives 1, 0, 3.
            if (damaged++ == 0) firstDamaged = FieldText(field);
            cells.push_back(0);
        } else {
            cells.push_back(*level);
        }
    }
    if (damaged > 0) {
        engine::Log::Warning("Profile value planeInfo: " + std::to_string(damaged) +
                             " cells are not car levels (the first \"" +
                             engine::LogText(firstDamaged) + "\"); they are empty slots");
    }
    return cells;
}

}  // namespace

std::vector<int> ParseSlotRecord(std::string_view text) {
    std::vector<int> cells = ReadSlotCells(text);
    if (cells.size() > static_cast<size_t>(kMaxSlots)) {
        Damaged("planeInfo", "the record has more cells than the grid", text);
        cells.resize(kMaxSlots);
    }
    return cells;
}

std::vector<int> FitSlotRecord(std::string_view text, int slots, int levelSlots) {
    // Must come first: std::clamp needs a lower bound no greater than its upper one, and slots is
    // the lower bound in the next clamp.
    slots = std::clamp(slots, 1, kMaxSlots);
    // The grid never has fewer cells than the slots the player holds.
    const size_t most = static_cast<size_t>(std::clamp(levelSlots, slots, kMaxSlots));
    // ParseSlotRecord would cut the record to kMaxSlots, and the uncut cell count is needed below
    // to tell whether the game could have written it.
    const std::vector<int> stored = ReadSlotCells(text);
    if (stored.size() == static_cast<size_t>(slots)) return stored;
    engine::Log::Warning("Profile value planeInfo: " + std::to_string(stored.size()) +
                         " cells for the " + std::to_string(slots) +
                         " slots of the profile record; fitted to the slots");
    // The game writes at most kMaxSlots cells: only such a record may keep a car in a cell
    // past the slot count (a slot added without the count, say), and never past the slots of
    // the player's level. A longer one is damaged and holds no more cars than the slots.
    const bool writable = stored.size() <= static_cast<size_t>(kMaxSlots);
    // Starts with exactly `slots` cells, padded with 0 when the record is short; a short record
    // has nothing left for the loop below.
    std::vector<int> cells(stored.begin(), stored.begin() + std::min<size_t>(stored.size(), slots));
    cells.resize(slots, 0);
    size_t dropped = 0;
    // With slots 4, levelSlots 6 and "1-0-3-4-5-7", car 5 takes the empty second cell, then car 7
    // finds none free and is appended, giving 1, 5, 3, 4, 7. With levelSlots 4, car 7 would be
    // dropped.
    for (size_t i = slots; i < stored.size(); ++i) {
        if (stored[i] == 0) continue;
        auto free = std::find(cells.begin(), cells.end(), 0);
        if (free != cells.end()) {
            *free = stored[i];
        } else if (writable && cells.size() < most) {
            cells.push_back(stored[i]);
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        engine::Log::Error("Profile value planeInfo: no slot left for " + std::to_string(dropped) +
                           " cars past the " + std::to_string(cells.size()) +
                           " slots the player's level gives; they stay out of the grid");
    }
    return cells;
}

std::string BoundBoostEnd(std::string_view key, std::string_view stored, int64_t nowTicks,
                          int64_t maxAheadTicks) {
    const std::optional<int64_t> end = ParseTicks(stored);
    // A text that is no tick count passes through unchanged and unlogged. An end in the past gives
    // a negative difference and passes too.
    if (!end || *end - nowTicks <= maxAheadTicks) return std::string(stored);
    const std::string bounded = FormatTicks(nowTicks + maxAheadTicks);
    engine::Log::Warning("Profile value " + std::string(key) + " \"" + engine::LogText(stored) +
                         "\" lies further ahead than the boosts can add; using " + bounded);
    return bounded;
}

int64_t ExtendBoostEnd(std::string_view stored, int64_t nowTicks, int seconds,
                       int64_t maxAheadTicks) {
    int64_t end = nowTicks;
    if (!stored.empty()) {
        const std::optional<int64_t> storedEnd = ParseTicks(stored);
        if (!storedEnd) {
            engine::Log::Warning("Boost end \"" + engine::LogText(stored) +
                                 "\" is not a tick count; counting from now");
        } else if (*storedEnd >= nowTicks) {
            // An end before now leaves `end` at now; counting from it would take the time since
            // the boost lapsed out of the new grant.
            end = *storedEnd;
        }
    }
    // Taking the smaller distance keeps the cap within the valid date range even for a very large
    // maxAheadTicks.
    const int64_t cap = nowTicks + std::min(maxAheadTicks, engine::DateTime::kMaxTicks - nowTicks);
    const int64_t extra = int64_t{seconds} * engine::TimeSpan::kTicksPerSecond;
    // Comparing the grant with the room left means that end + extra is computed only when it stays
    // below the cap. With an end 100 s ahead, a limit of 300 s and a grant of 250 s, 200 s are
    // left, so the result is the cap. An end stored past the cap is pulled back to it even for 0
    // seconds.
    return end >= cap || extra >= cap - end ? cap : end + extra;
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
        // A level out of range becomes an empty slot without a log line, which also keeps a minus
        // sign from reading as a separator.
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
    std::vector<std::string_view> fields = UtilTools::Split(text, ',');
    if (fields.size() != 3) return std::nullopt;
    std::optional<int> year = ParseInt(fields[0]);
    std::optional<int> month = ParseInt(fields[1]);
    std::optional<int> day = ParseInt(fields[2]);
    // "-" has no comma and was refused above as a single field. The day is tested against 31
    // whatever the month, so "2025,2,31" reads.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

std::optional<int> ParseInt(std::string_view text) {
    return engine::ParseInt(text);
}

}  // namespace game::profile_text
