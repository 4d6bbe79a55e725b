#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Decimal.h"
#include "engine/base/NumberText.h"

namespace game {

// The default text of a value as the game's texts print it: numbers in the invariant general
// form (15 digits for a double, 7 for a float), booleans as "True" and "False", a missing
// text as nothing.
inline std::string ToText(std::string_view text) {
    return std::string(text);
}
inline std::string ToText(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}
inline std::string ToText(const std::string& text) {
    return text;
}
inline std::string ToText(char c) {
    return std::string(1, c);
}
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}
inline std::string ToText(double value) {
    return engine::FormatGeneral(value);
}
inline std::string ToText(float value) {
    return engine::FormatGeneral(value);
}
inline std::string ToText(const engine::Decimal& value) {
    return value.ToString();
}
template <class T, class = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char>>>
std::string ToText(T value) {
    return engine::FormatInt(static_cast<int64_t>(value));
}

}  // namespace game
