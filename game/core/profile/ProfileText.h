#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Decimal.h"

namespace game {

// The text forms in which the profile lives in the key-value store, read and written here so
// that a damaged stored value is caught in one place. Every reader falls back for the damaged
// field alone, with a log line naming the key, and never throws.
namespace profile_text {

// The grid never holds more slots than this.
inline constexpr int kMaxSlots = 12;
inline constexpr int kMaxUserLevel = 30;
inline constexpr int kMaxCarLevel = 50;

// The ceiling of the coin total: the cap of every car price. Late-game totals are huge, but no
// income comes near this; a stored total beyond it is damaged.
inline constexpr double kMaxCoins = 1e300;
// The diamond count's ceiling: the whole-number range of the count (a 64-bit integer, the
// widest whole number the decimal converts to). Grants and prices are tens to thousands; a
// stored count beyond it is damaged.
inline constexpr int64_t kMaxDiamonds = INT64_MAX;

// Coin total: general number format, 15 significant digits, exponent form from 1E+15.
std::string FormatCoin(double coins);
// A finite, non-negative number, exponents allowed; nullopt otherwise.
std::optional<double> ParseCoin(std::string_view text);
// A non-negative decimal, as a reward owed is written; nullopt otherwise.
std::optional<engine::Decimal> ParseAmount(std::string_view text);
// The same of a whole amount (diamonds owed); nullopt for one with a fraction ("30.5").
std::optional<engine::Decimal> ParseWholeAmount(std::string_view text);

// "level-exp-currency-diamonds-slots".
struct UserRecord {
    int level = 1;
    int exp = 0;
    engine::Decimal currency;
    engine::Decimal diamonds;
    int slots = 4;
    // The level did not read (it holds the default or the nearest end of 1 to kMaxUserLevel):
    // its slot limit says nothing of the slots the player holds.
    bool levelDamaged = false;
    // The slot count was missing, did not parse or lay outside 1 to kMaxSlots: `slots` holds
    // the default, and the caller knows better (the player level's slot limit).
    bool slotsDamaged = false;
    // Some field fell back, or the record had another number of fields than five: the text
    // read is worth keeping aside before a save overwrites it.
    bool damaged = false;
};
inline constexpr std::string_view kDefaultUserRecord = "1-0-0-0-4";
// Each field that is missing, does not parse, is negative or out of range (diamonds beyond
// kMaxDiamonds included) takes its default on its own; fields past the fifth are ignored. So a
// trailing "-" or a lost field costs nothing of the fields that read. A negative field
// ("7--5-...") is one damaged field, as in the slot record.
UserRecord ParseUserRecord(std::string_view text);
// Negative amounts are written as 0 (a "-" inside a field would break the record).
std::string FormatUserRecord(const UserRecord& record);

// One car level per slot (0 for a slot without a car), at most kMaxSlots cells.
inline constexpr std::string_view kDefaultSlotRecord = "1-0-0-0";
// A cell that does not parse or lies outside 0..kMaxCarLevel becomes an empty slot (a negative
// number, "3--5", is one damaged cell, not a cell of 5), with one log line for all of them;
// cells beyond kMaxSlots are dropped; a text without cells gives the default record.
std::vector<int> ParseSlotRecord(std::string_view text);
// The stored slot record fitted to the `slots` slots the profile record holds, so that a
// damaged record neither shrinks nor grows the grid: missing cells are empty; empty cells past
// `slots` go; a car past them moves into an empty cell, and only when none is free does the
// grid keep a cell more (so that no car is lost to a stale count), up to `levelSlots`, the
// slots the player's level gives, and only for a record of at most kMaxSlots cells, the most
// the game writes: a longer record is damaged and holds no more cars than `slots`. Cars that
// cannot be kept stay out of the grid (the caller keeps the record's text aside), logged in one
// line.
std::vector<int> FitSlotRecord(std::string_view text, int slots, int levelSlots);
std::string FormatSlotRecord(std::span<const int> cells);

// Local date and time as 100 ns ticks since 1 January of year 1, in decimal digits.
std::string FormatTicks(int64_t ticks);
// Blanks around the digits are ignored; nullopt when the text is not a tick count of a date
// from year 1 to 9999.
std::optional<int64_t> ParseTicks(std::string_view text);

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const CalendarDate&) const = default;
};
// "2025,3,7"; "-" stands for never.
inline constexpr std::string_view kNeverDate = "-";
std::string FormatDate(const CalendarDate& date);
// A year from 1, a month 1 to 12 and a day 1 to 31; anything else ("-" included) gives nothing.
// Which stored day is due is the day rule's (game/core/profile/DayRule.h).
std::optional<CalendarDate> ParseDate(std::string_view text);

// A boost's end (a tick text) that lies further ahead of `nowTicks` than the grants can add,
// `maxAheadTicks`, is damaged: it becomes now + that, with a log line naming `key`. Any other
// text is returned as it is.
std::string BoundBoostEnd(std::string_view key, std::string_view stored, int64_t nowTicks,
                          int64_t maxAheadTicks);
// A boost's end after a grant of `seconds` more: counted from its stored end while that lies
// at or after now, else from now (a text that is not a tick count, with a log line), and never
// further than `maxAheadTicks` past now. With 0 seconds, the end the boost has now.
int64_t ExtendBoostEnd(std::string_view stored, int64_t nowTicks, int seconds,
                       int64_t maxAheadTicks);

// The integer helper shared by the readers (lists are cut with UtilTools::Split).
std::optional<int> ParseInt(std::string_view text);

}  // namespace profile_text
}  // namespace game
