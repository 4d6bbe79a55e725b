/*
 * Parses vectors, colors, integer pairs and scene positions from separated text. Most of the
 * parsers go through Numbers, which is strict: one malformed part rejects the whole text, and the
 * caller then returns its own default. FormatStringVector3 and GetWorship split the text
 * themselves and are more lenient about what surrounds the values they need.
 */
#include <array>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "game/core/util/UtilTools.h"

namespace game {
namespace {

// The ","-parts of `text` as numbers, when there are `count` of them (any count when 0) and
// each is a well-formed number; a malformed one is logged.
template <class Number>
std::optional<std::vector<Number>> Numbers(std::string_view text, size_t count) {
    const std::vector<std::string_view> parts = UtilTools::Split(text, ',');
    // A wrong count is rejected without a log line; only a malformed number is logged.
    if (count != 0 && parts.size() != count) return std::nullopt;
    std::vector<Number> numbers;
    for (std::string_view part : parts) {
        std::optional<Number> n;
        // Decided at compile time, so each instantiation contains just the parser for its own
        // number type.
        if constexpr (std::is_same_v<Number, int>) {
            n = engine::ParseInt(part);
        } else {
            n = engine::ParseFloat(part);
        }
        if (!n) {
            engine::Log::Warning("Not a number list: " + engine::LogText(text));
            return std::nullopt;
        }
        numbers.push_back(*n);
    }
    return numbers;
}

}  // namespace

std::vector<engine::Vector3> UtilTools::FormatStringVector3(std::string_view text) {
    std::vector<engine::Vector3> vectors;
    for (std::string_view piece : Split(text, ';')) {
        std::vector<std::string_view> parts = Split(piece, ',');
        // Empty parts are dropped before counting, so "1,,2,3" still gives (1, 2, 3).
        std::erase_if(parts, [](std::string_view part) { return part.empty(); });
        // Short pieces are skipped and parts after the third ignored: "1,2,3;4,5" gives one
        // vector.
        if (parts.size() < 3) continue;
        vectors.emplace_back(FloatParse(parts[0], 0), FloatParse(parts[1], 0),
                             FloatParse(parts[2], 0));
    }
    return vectors;
}

engine::Vector2 UtilTools::ParseVector2(std::string_view text) {
    const auto n = Numbers<float>(text, 2);
    return n ? engine::Vector2((*n)[0], (*n)[1]) : engine::Vector2(0);
}

engine::Vector3 UtilTools::ParseVector3(std::string_view text) {
    engine::Vector3 vector(0);
    // The result can be ignored because a failed parse leaves the vector at zero.
    TryParseVector3(text, vector);
    return vector;
}

engine::Vector4 UtilTools::ParseVector4(std::string_view text) {
    if (text.empty()) return engine::Vector4(0);
    const auto n = Numbers<float>(text, 4);
    return n ? engine::Vector4((*n)[0], (*n)[1], (*n)[2], (*n)[3]) : engine::Vector4(0);
}

engine::Color UtilTools::ParseColor(std::string_view text) {
    const auto n = Numbers<float>(text, 3);
    // Takes exactly three components, unscaled, and sets alpha to 1. Text that does not parse
    // gives opaque white, not black.
    return n ? engine::Color{(*n)[0], (*n)[1], (*n)[2], 1} : engine::Color{1, 1, 1, 1};
}

bool UtilTools::TryParseVector3(std::string_view text, engine::Vector3& vector) {
    // The output is cleared before anything is checked, so a value the caller put there as a
    // default does not survive a failure.
    vector = engine::Vector3(0);
    if (text.empty()) return false;
    const auto n = Numbers<float>(text, 3);
    if (!n) return false;
    vector = {(*n)[0], (*n)[1], (*n)[2]};
    return true;
}

std::array<engine::Vector3, 2> UtilTools::Parse2Vector3(std::string_view text) {
    std::array<engine::Vector3, 2> pair{engine::Vector3(0), engine::Vector3(0)};
    if (text.empty()) return pair;
    // A count of 0 turns off the check in Numbers, since both three and six numbers are valid
    // here. With three, the second vector stays zero.
    const auto n = Numbers<float>(text, 0);
    if (!n || (n->size() != 3 && n->size() != 6)) return pair;
    const std::vector<float>& v = *n;
    pair[0] = {v[0], v[1], v[2]};
    if (v.size() == 6) pair[1] = {v[3], v[4], v[5]};
    return pair;
}

std::optional<std::vector<std::array<int, 2>>> UtilTools::ParseInts(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto n = Numbers<int>(text, 0);
    // An odd count is refused as a whole, which also keeps the i + 1 access below in range.
    if (!n || n->size() % 2 != 0) return std::nullopt;
    std::vector<std::array<int, 2>> rows;
    for (size_t i = 0; i < n->size(); i += 2)
        rows.push_back({(*n)[i], (*n)[i + 1]});
    return rows;
}

// Reads strScenePos as groups of scene, x and z; y is always 0. For scene "b", "a,1,2,b,3,4" gives
// (3, 0, 4). The first matching group wins, and pos is zero when there is none.
bool UtilTools::GetWorship(std::string_view strScene, std::string_view strScenePos,
                           engine::Vector3& pos) {
    pos = engine::Vector3(0);
    if (strScene.empty() || strScenePos.empty()) return false;
    const std::vector<std::string_view> parts = Split(strScenePos, ',');
    // Adding to i instead of subtracting from the unsigned size avoids a wrap-around for lists
    // shorter than two, and an incomplete last group is left out.
    for (size_t i = 0; i + 2 < parts.size(); i += 3) {
        if (parts[i] != strScene) continue;
        pos = {static_cast<float>(IntParse(parts[i + 1], 0)), 0,
               static_cast<float>(IntParse(parts[i + 2], 0))};
        return true;
    }
    return false;
}

}  // namespace game
