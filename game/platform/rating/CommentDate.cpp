/*
 * Converts the rating date between a DateTime, its stored text and its three numbers. ReadOr is
 * the forgiving way in: it calls Parse, which checks the text strictly, and falls back to the
 * caller's date.
 */
#include "game/platform/rating/CommentDate.h"

#include <charconv>

#include "engine/base/Log.h"

namespace game {
namespace {

std::optional<int> WholeNumber(std::string_view text) {
    // Four digits at most keep the value within int, so the result of from_chars needs no check. A
    // sign is refused below, while leading zeros pass: "03" reads as 3.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

CommentDate CommentDate::Of(const engine::DateTime& at) {
    return {at.Year(), at.Month(), at.Day()};
}

std::string CommentDate::ToString() const {
    return std::to_string(year) + "," + std::to_string(month) + "," + std::to_string(day);
}

std::optional<CommentDate> CommentDate::Parse(std::string_view text) {
    const size_t first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto y = WholeNumber(text.substr(0, first));
    auto m = WholeNumber(text.substr(first + 1, second - first - 1));
    // The last part runs to the end of the text, so a third comma lands in it and fails the digit
    // test: "2024,3,9,1" is refused.
    auto d = WholeNumber(text.substr(second + 1));
    if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
    // Asked only after the month is known to be 1 to 12. For 2023,2,29 the month has 28 days, so
    // the text is refused.
    if (*d > engine::DateTime::DaysInMonth(*y, *m)) return std::nullopt;
    return CommentDate{*y, *m, *d};
}

CommentDate CommentDate::ReadOr(std::string_view text, const CommentDate& today) {
    if (auto date = Parse(text)) return *date;
    engine::Log::Warning("CommentTime: \"" + std::string(text) + "\" is no date, read as today");
    return today;
}

}  // namespace game
