/*
 * Writes, checks and reads the JSON text exchanged with the SDK and the console. ParseJson scans
 * the depth before the library's parser runs and turns parser exceptions into JsonError, so
 * callers have one type to catch. It does not limit the size: a caller that wants the limit calls
 * CheckAnswerSize first.
 */
#include "game/platform/sdk/JsonText.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/Log.h"

namespace game::platform {

std::string WriteJson(const Json& value) {
    // The indent of -1 keeps the text on one line; without the replace handler, dump would throw
    // on bytes that are not UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
// The parser's messages quote the last token read, which may be most of the input; a logged
// answer is cut as short.
constexpr size_t kMaxErrorText = 512;
}  // namespace

Json ParseJson(std::string_view text) {
    if (NestsDeeperThan(text, kMaxJsonDepth)) {
        throw JsonError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (" +
                        std::to_string(text.size()) + " bytes)");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw JsonError(engine::LogText(e.what(), kMaxErrorText));
    }
}

// For [{"a":"]["}] the level goes 1, 2, skips the brackets in the text and returns to 0, so depth
// 2 gives false and depth 1 gives true at the "{". Whether brackets match is left to the parser.
bool NestsDeeperThan(std::string_view text, int depth) {
    int level = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                ++i;  // an escaped quote does not end the text
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++level > depth) return true;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return false;
}

std::string LoggedAnswer(std::string_view text) {
    return engine::LogText(text, kMaxErrorText);
}

void CheckAnswerSize(std::string_view text, std::string_view what) {
    // The limit itself still passes: 1048576 bytes are accepted, 1048577 throw.
    if (text.size() <= kMaxAnswerBytes) return;
    throw JsonError(std::string(what) + " of " + std::to_string(text.size()) +
                    " bytes is larger than " + std::to_string(kMaxAnswerBytes) + " bytes");
}

Json FloatJson(float value) {
    char buffer[64];
    // Widening 0.01f directly would give about 0.00999999978; to_chars on the float writes "0.01",
    // and reading that back as a double gives the number that prints as 0.01.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return static_cast<double>(value);
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    return shortest;
}

float JsonFloat(const Json& value) {
    if (!value.is_number()) throw JsonError("not a number: " + WriteJson(value));
    return static_cast<float>(value.get<double>());
}

Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

std::optional<std::string> OptionalText(const Json& object, std::string_view key) {
    // find gives end() on a value that is not an object, so such a value reads as a missing
    // member, not as an error.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw JsonError("\"" + std::string(key) + "\" is not a text");
    return it->get<std::string>();
}

std::optional<std::string> ScalarText(const Json& value, std::string_view what) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    // Null and texts must be handled above: here null would become "null" and a text would gain
    // quotes. The number 12 becomes "12".
    if (value.is_primitive()) return WriteJson(value);
    throw JsonError("\"" + std::string(what) + "\" is not a text");
}

std::optional<std::string> MemberText(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? std::nullopt : ScalarText(*it, key);
}

}  // namespace game::platform
