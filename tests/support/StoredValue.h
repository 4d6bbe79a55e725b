#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/KeyValueStore.h"

namespace zorvan_test {

// A value of one of the store's three kinds, for tables of what a key may be found holding.
using StoredValue = std::variant<std::string, int, float>;

inline void Put(engine::KeyValueStore& store, std::string_view key, const StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        store.SetString(key, *text);
    } else if (const auto* integer = std::get_if<int>(&value)) {
        store.SetInt(key, *integer);
    } else {
        store.SetFloat(key, std::get<float>(value));
    }
}

// "\"x\"", "the integer 5", "the real 2.5": for the trace of a case.
inline std::string Describe(const StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return "\"" + text->substr(0, 40) + "\"";
    if (const auto* integer = std::get_if<int>(&value))
        return "the integer " + std::to_string(*integer);
    std::ostringstream text;
    text << std::get<float>(value);
    return "the real " + text.str();
}

}  // namespace zorvan_test
