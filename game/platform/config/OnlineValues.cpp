#include "game/platform/config/OnlineValues.h"

#include <cctype>

namespace game::platform {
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
    OnlineValues values;
    for (const Json& entry : list) {
        if (!entry.is_object()) throw JsonError("an online parameter is not an object");
        auto key = entry.find("key");
        if (key == entry.end() || !key->is_string())
            throw JsonError("an online parameter has no text key");
        auto value = entry.find("value");
        values.values_[Lower(key->get<std::string>())] = value == entry.end() ? Json() : *value;
    }
    return values;
}

std::optional<std::string> OnlineValues::Text(std::string_view name) const {
    auto it = values_.find(Lower(name));
    if (it == values_.end()) return std::nullopt;
    return ScalarText(it->second, name);
}

}  // namespace game::platform
