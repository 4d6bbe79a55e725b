/*
 * Reads loosely written stored text into numbers, lists and maps, and turns second counts into
 * clock texts. The number parsers replace unreadable input with the caller's default, and the map
 * builders rely on that to keep going past a bad value. Lists and maps are cut by Split, with
 * empty pieces filtered out, and copied into owned strings before they are returned. The clock
 * formats share one breakdown into days, hours, minutes and seconds and differ in which fields
 * they show.
 */
#include "game/core/util/UtilTools.h"

#include <algorithm>

#include "engine/base/NumberText.h"
#include "game/core/data/CellParse.h"
#include "game/core/data/TextAssets.h"

namespace game {
namespace {

// The pieces of `text` between `separator`s, without the empty ones.
std::vector<std::string_view> NonEmptyPieces(std::string_view text, char separator) {
    // The pieces are views into `text`, so they stay valid only as long as the caller's characters
    // do.
    std::vector<std::string_view> pieces = UtilTools::Split(text, separator);
    std::erase_if(pieces, [](std::string_view piece) { return piece.empty(); });
    return pieces;
}

std::vector<std::string> Texts(const std::vector<std::string_view>& pieces) {
    return {pieces.begin(), pieces.end()};
}

// Calls `take` with the key and value text of every entry of at least two parts.
template <class Take>
void ForEachEntry(std::string_view text, char first, char second, Take take) {
    for (std::string_view entry : NonEmptyPieces(text, first)) {
        const std::vector<std::string_view> parts = NonEmptyPieces(entry, second);
        // Parts after the second are ignored: with ";" inside entries, "a;1;9" yields key "a" and
        // value "1". The key is handed over as its own string so that the callback can move it
        // into a map.
        if (parts.size() >= 2) take(std::string(parts[0]), parts[1]);
    }
}

std::string TwoDigits(int64_t value) {
    std::string text = engine::FormatInt(value);
    return text.size() < 2 ? "0" + text : text;
}

// The clock fields of a span of seconds, counted from midnight of day 0.
struct ClockParts {
    int64_t days, hours, minutes, seconds;
};

ClockParts ClockOf(int64_t seconds) {
    // Days are left whole while the other fields wrap: 90061 seconds gives 1 day, 1 hour, 1 minute
    // and 1 second. Callers deal with negative spans first, since division and remainder would
    // carry the sign into the fields.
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
    // Any readable integer settles the result, so "2" gives false even when the default is true;
    // only text that is neither a word nor a number reaches the default.
    if (const std::optional<int32_t> number = engine::ParseInt(word)) return *number == 1;
    return defaultValue;
}

std::vector<std::string_view> UtilTools::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The remainder is pushed even when empty, so the result has at least one piece and
            // "a," gives "a" and "". After a trailing separator `start` equals the text's size,
            // which substr still accepts.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> UtilTools::FormatStringDot(std::string_view text) {
    // Only a wholly empty text yields the single empty piece; "," alone has its empty pieces
    // dropped and gives an empty list.
    if (text.empty()) return {std::string()};
    return Texts(NonEmptyPieces(text, ','));
}

std::vector<std::string> UtilTools::FormatStringDot1(std::string_view text) {
    if (text.empty()) return {std::string()};
    return Texts(NonEmptyPieces(text, ';'));
}

UtilTools::KeyNumbers UtilTools::FormatKeyNumber(std::string_view text, char first, char second) {
    KeyNumbers numbers;
    ForEachEntry(text, first, second, [&numbers](std::string key, std::string_view value) {
        // A sum beyond the int range stays at its end rather than wrapping.
        int& number = numbers[std::move(key)];
        number = static_cast<int>(
            std::clamp<int64_t>(int64_t{number} + IntParse(value, 0), INT32_MIN, INT32_MAX));
    });
    return numbers;
}

UtilTools::KeyNumbers UtilTools::FormatKeyNumber(std::string_view text) {
    return FormatKeyNumber(text, ',', ';');
}

UtilTools::KeyNumbers UtilTools::FormatKeyNumberDot(std::string_view text) {
    return FormatKeyNumber(text, ',', ';');
}

UtilTools::KeyNumbers UtilTools::FormatKeyNumberDot2(std::string_view text) {
    return FormatKeyNumber(text, ',', ':');
}

UtilTools::KeyNumbers UtilTools::FormatKeyNumberDot3(std::string_view text) {
    return FormatKeyNumber(text, ',', ':');
}

UtilTools::KeyTexts UtilTools::FormatKeyString(std::string_view text, char splt1, char splt2) {
    KeyTexts texts;
    ForEachEntry(text, splt1, splt2, [&texts](std::string key, std::string_view value) {
        // A key's first value is stored exactly as written, number or not, and is read as a number
        // only when the key repeats: "a;x" keeps "x", while "a;x,a;3" gives "3". try_emplace
        // leaves a present value untouched, so the old text is still there to add to.
        auto [it, added] = texts.try_emplace(std::move(key), value);
        if (!added)
            it->second = engine::FormatInt(int64_t{IntParse(it->second, 0)} + IntParse(value, 0));
    });
    return texts;
}

std::string UtilTools::TimeFormatWithoutHour(int sceond) {
    if (sceond <= 0) return "00:00";
    const ClockParts parts = ClockOf(sceond);
    // The hour field decides the form: 125 seconds reads "02:05" and 3725 reads "01:02:05".
    return parts.hours == 0 ? MinutesSeconds(parts) : HoursMinutesSeconds(parts);
}

std::string UtilTools::TimeFormatWitDay(int64_t sceond) {
    if (sceond <= 0) return "00:00";
    const ClockParts parts = ClockOf(sceond);
    // Once a day is reached the hours are shown even when zero, so 86400 reads "1天00:00:00".
    if (parts.days > 0)
        return UtilTools::StringBuilder(parts.days, "天", HoursMinutesSeconds(parts));
    return parts.hours == 0 ? MinutesSeconds(parts) : HoursMinutesSeconds(parts);
}

std::string UtilTools::TimeFormat(int sceond) {
    // Zero needs no special case here, as it already formats to "00:00:00".
    if (sceond < 0) return "00:00:00";
    return HoursMinutesSeconds(ClockOf(sceond));
}

}  // namespace game
