/*
 * Turns the text answer of a Java call into a bool, an int or a string. A result that is not
 * done() gives the default without a log line; the bool and int readers log only an answer that
 * came back and cannot be read.
 */
#include "game/platform/sdk/JavaValues.h"

#include <charconv>

#include "engine/base/Log.h"

namespace game::platform {

bool JavaBool(const engine::JavaResult& result, std::string_view what, bool fallback) {
    if (!result.done()) return fallback;
    if (result.value == "true") return true;
    if (result.value == "false") return false;
    engine::Log::Error(std::string(what) +
                       ": not a bool from Java: " + result.value.value_or("null"));
    return fallback;
}

int JavaInt(const engine::JavaResult& result, std::string_view what, int fallback) {
    if (!result.done()) return fallback;
    // value_or returns a temporary, which this const reference keeps alive to the end of the
    // function.
    const std::string& text = result.value.value_or("");
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 and only the
    // end check refuses it.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::Log::Error(std::string(what) + ": not an integer from Java: " + text);
        return fallback;
    }
    return value;
}

std::string JavaText(const engine::JavaResult& result) {
    return result.done() ? result.value.value_or("") : std::string();
}

}  // namespace game::platform
