/*
 * Parses the parameter list into a map keyed by lower-case name, which copies of the record share,
 * and lowers the asked name the same way on lookup.
 */
#include "game/platform/config/OnlineValues.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

namespace game::platform {

struct OnlineValues::Values {
    std::map<std::string, Json, std::less<>> byName;
};

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

OnlineValues OnlineValues::Read(std::string_view listText) {
    Json list = ParseJson(listText);
    if (!list.is_array()) throw JsonError("the online parameters are not a list");
    auto byName = std::make_shared<Values>();
    for (const Json& entry : list) {
        if (!entry.is_object()) throw JsonError("an online parameter is not an object");
        auto key = entry.find("key");
        if (key == entry.end() || !key->is_string())
            throw JsonError("an online parameter has no text key");
        auto value = entry.find("value");
        // A missing value is stored as null and still replaces an earlier one: after "Interval" =
        // 5, an "INTERVAL" without a value leaves nothing.
        byName->byName[Lower(key->get<std::string>())] = value == entry.end() ? Json() : *value;
    }
    OnlineValues values;
    values.values_ = std::move(byName);
    return values;
}

std::optional<std::string> OnlineValues::Text(std::string_view name) const {
    // A default-made record has no map and answers like an empty list.
    if (!values_) return std::nullopt;
    auto it = values_->byName.find(Lower(name));
    if (it == values_->byName.end()) return std::nullopt;
    return ScalarText(it->second, name);
}

}  // namespace game::platform
