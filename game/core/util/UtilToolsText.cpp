/*
 * Number formatting and the reading and rewriting of [url=...] and <color=#...> tags inside
 * display text. The tag functions all build on Between, which finds one tag value and reports
 * where it ended, so that a caller can go on searching from there. Missing or incomplete tags lead
 * to an empty value or unchanged text, not to an error.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/core/util/UtilTools.h"

namespace game {
namespace {

constexpr std::string_view kUrlOpen = "[url=";
constexpr std::string_view kUrlClose = "[/url]";
constexpr std::string_view kColorOpen = "<color=#";

// The text from `open` (its first occurrence at or after `from`) to the next `close`;
// nothing when either is missing. `end` becomes the place of that `close`.
std::optional<std::string_view> Between(std::string_view text, std::string_view open,
                                        std::string_view close, size_t from, size_t& end) {
    // In "[url=12]go[/url]" with "[url=" and "]", the value is "12" and end becomes 7, the index
    // of the "]".
    const size_t start = text.find(open, from);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t valueStart = start + open.size();
    end = text.find(close, valueStart);
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(valueStart, end - valueStart);
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty search text is found at every position, so the loop would not end.
    if (what.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

std::string UtilTools::ConvertNumToChar(int num) {
    static constexpr const char* kNumerals[] = {"零", "一", "二", "三", "四", "五",
                                                "六", "七", "八", "九", "十"};
    return num >= 0 && num <= 10 ? kNumerals[num] : "";
}

std::string UtilTools::Vector3String(const engine::Vector3& vector) {
    return StringBuilder(vector.x, ",", vector.y, ",", vector.z);
}

float UtilTools::KeepFloat(float f, int count) {
    // Scaling in double keeps more digits than float would. For example, 1.25 with count 1 becomes
    // 12.5, rounds to 12 and gives 1.2.
    const double scale = std::pow(10.0, std::clamp(count, 0, 15));
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(f) * scale) / scale);
}

// Gives the largest number with as many digits as num, ignoring the sign: 57 and -57 both give 99.
int UtilTools::GetStepMaxNum(int64_t num) {
    if (num == 0) return 0;
    // The magnitude as unsigned, so that the smallest int64 has one too.
    uint64_t magnitude = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    int64_t nines = 0;
    while (magnitude > 0) {
        magnitude /= 10;
        nines = nines * 10 + 9;
        // Ten nines already exceed INT_MAX, so numbers of ten or more digits give INT_MAX, and
        // nines stays far from overflowing its 64 bits.
        if (nines > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(nines);
}

std::string UtilTools::GetUrlValue(std::string_view text) {
    size_t end = 0;
    const std::optional<std::string_view> value = Between(text, kUrlOpen, "]", 0, end);
    // The value counts only if a closing tag follows the "]".
    if (!value || text.find(kUrlClose, end + 1) == std::string_view::npos) return "";
    return std::string(*value);
}

std::string UtilTools::RemoveUrl(std::string_view text) {
    // Only a link with nothing between its tags matches: "a[url=12][/url]b" becomes "ab", while
    // "[url=12]go[/url]" stays as it is.
    const std::string link = StringBuilder(kUrlOpen, GetUrlValue(text), "]", kUrlClose);
    return ReplaceAll(std::string(text), link, "");
}

std::string UtilTools::GetColorValue(std::string_view text) {
    size_t end = 0;
    return std::string(Between(text, kColorOpen, ">", 0, end).value_or(""));
}

std::string UtilTools::ReplaceAlphaString(std::string_view text, std::string_view alpha) {
    std::vector<std::string_view> values;
    size_t end = 0;
    // An alpha that is not two characters long skips the loop, and the text comes back unchanged.
    for (size_t from = 0; alpha.size() == 2;) {
        const std::optional<std::string_view> value = Between(text, kColorOpen, ">", from, end);
        // The first color value that is not eight characters long ends the collection, so tags
        // after it are not collected.
        if (!value || value->size() != 8) break;
        values.push_back(*value);
        from = end + 1;
    }
    std::string result(text);
    // The values are views into text, not into result, so they stay valid while result is
    // rewritten. With alpha "80", "<color=#11223344>" becomes "<color=#11223380>".
    for (std::string_view value : values) {
        const std::string tagged = StringBuilder(value, ">");
        result =
            ReplaceAll(std::move(result), tagged, StringBuilder(value.substr(0, 6), alpha, ">"));
    }
    return result;
}

}  // namespace game
