/*
 * Converts the text of one table cell to the type of the output argument. The ParseCell overloads
 * return null on success and otherwise a fixed message, and they write the output only on success,
 * so a caller's default survives a bad cell. Numbers go through from_chars, which ignores the
 * locale, so the decimal separator is a point on every machine.
 */
#include "game/core/CellParse.h"

#include <charconv>
#include <cmath>

#include "game/core/TextAssets.h"

namespace game {
namespace {

// from_chars takes no leading plus sign; the tables may write one.
std::string_view DropPlus(std::string_view text) {
    // A minus after the plus keeps the plus in place, so "+-5" fails instead of reading as -5. A
    // lone "+" is kept too and fails as well.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class F>
const char* ParseFloating(std::string_view text, F& out) {
    const std::string_view number = DropPlus(TrimSpace(text));
    if (number.empty()) return "the text is not a number";
    F value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) return "the number is out of range";
    // The end check refuses trailing text such as "1.5x"; the finite check refuses "inf" and
    // "nan", which from_chars accepts.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return "the text is not a number";
    }
    out = value;
    return nullptr;
}

// Only the first text is folded to lower case, and only A to Z, so the second must be given in
// lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

const char* ParseCell(std::string_view text, int& out) {
    // Fast path for the common cell: up to nine plain digits.
    if (!text.empty() && text.size() <= 9) {
        // Nine digits reach at most 999999999, which fits a 32-bit integer, so this loop needs no
        // overflow check. A sign or a space leads to the slower path below.
        int value = 0;
        bool digits = true;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (digits) {
            out = value;
            return nullptr;
        }
    }
    const std::string_view number = DropPlus(TrimSpace(text));
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        return "the number is out of range for a 32-bit integer";
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return "the text is not a whole number";
    }
    out = value;
    return nullptr;
}

const char* ParseCell(std::string_view text, float& out) {
    return ParseFloating(text, out);
}

const char* ParseCell(std::string_view text, double& out) {
    return ParseFloating(text, out);
}

const char* ParseCell(std::string_view text, bool& out) {
    const std::string_view word = TrimSpace(text);
    if (EqualsIgnoreCase(word, "true") || word == "1") {
        out = true;
    } else if (EqualsIgnoreCase(word, "false") || word == "0") {
        out = false;
    } else {
        return "the text is neither true nor false";
    }
    return nullptr;
}

const char* ParseCell(std::string_view text, std::string& out) {
    // Taken as it is, spaces included, and it cannot fail as a format.
    out.assign(text);
    return nullptr;
}

}  // namespace game
