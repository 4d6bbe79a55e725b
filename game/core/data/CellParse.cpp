/*
 * Converts cell texts into typed values, with one ParseCell overload per field type so that the
 * type of the output picks the rules. Numbers go to the engine's parsers, and an output is written
 * only after its text has been accepted. Failure reasons are string literals, so callers may keep
 * the pointer.
 */
#include "game/core/data/CellParse.h"

#include "engine/base/NumberText.h"
#include "game/core/data/TextAssets.h"

namespace game {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only `a` is lowered, so a capital letter in `b` can never match.
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

const char* ParseCell(std::string_view text, int& out) {
    // Fast path for the common cell: up to nine plain digits.
    if (!text.empty() && text.size() <= 9) {
        // Nine digits reach at most 999,999,999, below the 32-bit limit of 2,147,483,647, so the
        // sum cannot overflow. Signs, blanks and longer texts go on to ParseInt.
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
    const std::optional<int32_t> value = engine::ParseInt(text);
    if (!value) return "the text is not a 32-bit whole number";
    out = *value;
    return nullptr;
}

const char* ParseCell(std::string_view text, float& out) {
    const std::optional<float> value = engine::ParseFloat(text);
    if (!value) return "the text is not a number within the range of a float";
    out = *value;
    return nullptr;
}

const char* ParseCell(std::string_view text, double& out) {
    const std::optional<double> value = engine::ParseDouble(text);
    if (!value) return "the text is not a number within the range of a double";
    out = *value;
    return nullptr;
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
    // Blanks are kept, unlike in the bool overload, which trims first.
    out.assign(text);
    return nullptr;
}

}  // namespace game
