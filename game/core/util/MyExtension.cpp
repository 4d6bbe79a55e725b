/*
 * Shortens large amounts and distances into display text and converts angles and directions.
 * Amounts held as doubles go through the Decimal formatter, and fall back to floating-point
 * formatting only when they do not fit a Decimal.
 */
#include "game/core/util/MyExtension.h"

#include <cmath>

#include "engine/base/NumberText.h"

namespace game {
namespace {

// The suffix ladder from the top: 10^27 "ae" down to 10^3 "k".
constexpr struct {
    int exponent;
    const char* suffix;
} kSuffixes[] = {{27, "ae"}, {24, "ad"}, {21, "ac"}, {18, "ab"}, {15, "aa"},
                 {12, "t"},  {9, "b"},   {6, "m"},   {3, "k"}};

}  // namespace

std::string MyExtension::FormatNum(const engine::Decimal& coin, int fixNum) {
    // The first divisor reached wins, so the table must stay in descending order: 1500000 with two
    // decimals stops at 10^6 and gives "1.50m". Negative amounts reach no divisor and fall
    // through.
    for (const auto& step : kSuffixes) {
        const engine::Decimal divisor = engine::Decimal::PowerOfTen(step.exponent);
        if (coin >= divisor) return (coin / divisor).ToFixedString(fixNum) + step.suffix;
    }
    return coin.ToFixedString(0);
}

std::string MyExtension::FormatNum(double coin, int fixNum) {
    // NaN and the infinities have no decimal value, so they are turned into text before the
    // conversion.
    if (!std::isfinite(coin)) return engine::FormatGeneral(coin);
    try {
        return FormatNum(engine::Decimal::FromDouble(coin), fixNum);
    } catch (const engine::DecimalOverflow&) {
        // Beyond the decimal range: only the top suffix (or a whole negative number) applies.
        if (coin < 0) return engine::FormatFixed(coin, 0);
        return engine::FormatFixed(coin / 1e27, fixNum) + "ae";
    }
}

std::string MyExtension::DistanceToString(float roadlength) {
    if (roadlength < 1000) return engine::FormatFixed(roadlength, 0) + "m";
    return engine::FormatFixed(roadlength / 1000.0f, 2) + "km";
}

engine::Vector3 MyExtension::ClampAngle180(engine::Vector3 angle) {
    for (int i = 0; i < 3; ++i) {
        // One turn at most is taken off: 270 becomes -90, 180 stays, and 541 becomes 181.
        if (angle[i] > 180) angle[i] -= 360;
    }
    return angle;
}

engine::Vector3 MyExtension::ForwardToAngle(const engine::Vector3& angle) {
    // A zero vector has no direction to look along, so it skips the rotation.
    if (angle == engine::Vector3(0, 0, 0)) return angle;
    return engine::math::ToEuler(engine::math::LookRotation(angle, engine::math::kUp));
}

}  // namespace game
