/*
 * Copies the format to the output in one left-to-right pass, filling in numbered arguments as it
 * meets them; inserted argument text is not scanned again, so braces inside an argument come out
 * unchanged.
 */
#include "game/core/util/Compose.h"

namespace game {

std::string ComposeText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives the literal "{0}" and
        // not the first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i + 1);
            size_t index = 0;
            bool digits = close != std::string_view::npos && close > i + 1;
            for (size_t k = i + 1; digits && k < close; ++k) {
                if (format[k] < '0' || format[k] > '9') {
                    digits = false;
                } else {
                    index = index * 10 + static_cast<size_t>(format[k] - '0');
                }
            }
            // When this fails, as for "{}", "{x}" or "{5}" with two arguments, only the brace is
            // copied and the rest follows as plain text.
            if (digits && index < args.size()) {
                out += args[index];
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace game
