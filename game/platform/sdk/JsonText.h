#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::platform {

// JSON of the SDK bridge: objects keep their keys in the order written.
using Json = nlohmann::ordered_json;

// A text that is not the JSON a reader expects.
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Compact JSON text, independent of the locale; bytes that are not UTF-8 become U+FFFD.
std::string WriteJson(const Json& value);
// Parses a whole text; throws JsonError.
Json ParseJson(std::string_view text);

// A float as the JSON number of its shortest decimal form (0.01f is written 0.01, not as the
// nearest double).
Json FloatJson(float value);
// A float read from a JSON number, through its shortest decimal form.
float JsonFloat(const Json& value);
Json TextOrNull(const std::optional<std::string>& text);
// A text-or-null member of an object; JsonError for another type. A missing member is null.
std::optional<std::string> OptionalText(const Json& object, std::string_view key);
// A value read into a text field: a text as it stands, a number or true/false in its JSON form;
// nothing for null. JsonError for an object or a list, which fit no text field.
std::optional<std::string> ScalarText(const Json& value, std::string_view what);
// ScalarText of an object's member; nothing when the member is missing.
std::optional<std::string> MemberText(const Json& object, std::string_view key);

}  // namespace game::platform
