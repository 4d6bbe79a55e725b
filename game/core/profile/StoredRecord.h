#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The one reading of a record the game stores under a key: the record when the stored value
// reads as what the record holds, else nothing, with the value logged and kept aside.
//
// What a record holds decides which stored values read as it:
// - Holds::Text, a text of its own form (a date, fields joined by "," or "-", a list, marks):
//   only a text reads. A number can say none of that: the integer 300 under
//   "PendingResultReward" ("diamonds,coins") is damaged, and so is the integer 5 under a paid
//   day.
// - Holds::Number, one number (a count, a level, a coin amount, a car level, a prize kind),
//   whether stored as a number or as a text of it: a text reads as it stands, a number (an
//   integer or a real) by its text, the shortest that reads back as the same number. So the
//   integer 3 under "PendingNewCar" is car 3, the real 12.5 under "OfflineRewardOwed" 12.5
//   coins, the text " 30 " under "levelId" level 30, and the real 2.5 under "levelId" damaged:
//   its text is no whole number.
// Then the record's parser decides: a text that it does not read is damaged too. A missing key
// is no damage; the caller takes its default.
//
// A damaged value is logged in one line (why it does not read, what the game uses instead) and
// its text is kept under key + ".damaged" (profile_keys::kDamagedSuffix), so that the write
// that replaces it leaves the original to look at. A damaged owed record (a reward shown and not
// yet taken) owes nothing and is cleared, so that no later start pays it or warns of it again.
namespace game::stored_record {

enum class Holds { Text, Number };

// A record as read under its key.
template <typename T>
struct Reading {
    std::optional<T> value;  // the record, when the stored value reads as it
    bool damaged = false;    // the key holds a value that does not: logged and kept aside
    std::string stored;      // the stored value as text (empty for a missing key)
};

// What a log line says an owed record that does not read is worth.
inline constexpr std::string_view kNothingOwed = "nothing is owed for it";

// Keeps `stored` under `key` + ".damaged".
void Keep(std::string_view key, std::string_view stored);
// A damaged stored value: one log line with `why` it is damaged and what the game uses
// `instead` ("using 1", "counted as paid today"), and the value kept (Keep).
void SetAside(std::string_view key, std::string_view stored, std::string_view why,
              std::string_view instead);
// A damaged owed record: set aside, saying that nothing is owed for it, and cleared.
void Discard(std::string_view key, std::string_view stored, std::string_view why);

namespace detail {
struct Found {
    bool present = false;
    // The text the parser reads; nothing for a missing key or a number under Holds::Text.
    std::optional<std::string> text;
    std::string stored;
};
Found Find(std::string_view key, Holds holds);
// Calls `parse(text, why)`, or `parse(text)` for a parser that names no fault.
template <typename Parse>
auto Parsed(Parse& parse, std::string_view text, std::string& why) {
    if constexpr (std::is_invocable_v<Parse&, std::string_view, std::string&>) {
        return parse(text, why);
    } else {
        return parse(text);
    }
}
void Clear(std::string_view key);
}  // namespace detail

// Reads the record under `key`. `parse(text)` answers the record, or nothing for a text that is
// not one; `parse(text, why)` may also name the fault in `why`, which holds `why` as given. A
// damaged value is set aside (SetAside) with `instead`.
template <typename Parse>
auto Read(std::string_view key, Holds holds, Parse&& parse, std::string_view why,
          std::string_view instead) {
    std::string fault(why);
    using Result = decltype(detail::Parsed(parse, std::string_view(), fault));
    Reading<typename Result::value_type> reading;
    detail::Found found = detail::Find(key, holds);
    reading.stored = std::move(found.stored);
    if (!found.present) return reading;
    if (found.text) {
        reading.value = detail::Parsed(parse, std::string_view(*found.text), fault);
    } else {
        fault = "a number, not a text";
    }
    if (!reading.value) {
        reading.damaged = true;
        SetAside(key, reading.stored, fault, instead);
    }
    return reading;
}

// An owed record: read as Read does; a damaged one owes nothing and is cleared (Discard).
template <typename Parse>
auto ReadOwed(std::string_view key, Holds holds, Parse&& parse, std::string_view why) {
    auto reading = Read(key, holds, std::forward<Parse>(parse), why, kNothingOwed);
    if (reading.damaged) detail::Clear(key);
    return reading;
}

// A text record (Holds::Text) of a form that `valid(text)` tells: read as Read does, the text
// as it stands.
template <typename Valid>
Reading<std::string> ReadText(std::string_view key, Valid&& valid, std::string_view why,
                              std::string_view instead) {
    return Read(
        key, Holds::Text,
        [&valid](std::string_view text) -> std::optional<std::string> {
            if (!valid(text)) return std::nullopt;
            return std::string(text);
        },
        why, instead);
}

// A whole number (Holds::Number) that must lie from `lowest` to `highest`.
struct Whole {
    int absent = 0;   // read for a missing key
    int damaged = 0;  // read for a value that is no whole number, or lies below `lowest`
    int lowest = 0;
    int highest = INT_MAX;
    // A value above `highest` reads as `damaged` too; else it is bounded to `highest`.
    bool aboveIsDamaged = false;
    // A stored value not used as it stands (kept aside) is replaced at once by the number read,
    // for the other readers of the key; else the caller's next write replaces it.
    bool writeBack = false;
};
// The number under `key` by `rule`; every stored value not read as it stands is set aside.
int ReadWhole(std::string_view key, const Whole& rule);

}  // namespace game::stored_record
