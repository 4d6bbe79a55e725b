#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game::platform {

// JSON of the SDK bridge: objects keep their keys in the order written.
using Json = nlohmann::ordered_json;

// A text that is not the JSON a reader expects.
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The deepest nesting of lists and objects a text may have. Nothing the SDK or the console
// sends comes near it; a deeper text is refused before anything is built, so that an answer
// of megabytes of "[" costs a scan, not seconds of parsing.
inline constexpr int kMaxJsonDepth = 64;
// The largest answer of the console read as JSON (the configuration record, a promotion list):
// many times a real one, and small enough that reading it holds no frame for long.
inline constexpr size_t kMaxAnswerBytes = size_t{1} << 20;

// Compact JSON text, independent of the locale; bytes that are not UTF-8 become U+FFFD.
std::string WriteJson(const Json& value);
// Parses a whole text; throws JsonError, also for a text nested deeper than kMaxJsonDepth. The
// error's text quotes at most a short piece of the input.
Json ParseJson(std::string_view text);
// Whether lists and objects in `text` nest deeper than `depth`; brackets inside texts do not
// count. One pass, stopping at the first bracket too deep.
bool NestsDeeperThan(std::string_view text, int depth);
// What the log shows of an answer of the SDK or a server: its first 512 bytes, then its length.
std::string LoggedAnswer(std::string_view text);
// Throws JsonError when a console answer (`what` names it) is larger than kMaxAnswerBytes.
void CheckAnswerSize(std::string_view text, std::string_view what);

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
