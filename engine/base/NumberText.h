#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Invariant number texts: a point as decimal separator, no digit grouping, the same result
// under every C locale (nothing here reads the locale).

// The default text of a double: 15 significant digits, trailing zeros dropped, fixed-point
// when the decimal exponent lies in -5 < e < 15, otherwise the exponent form with a capital E,
// a sign and at least two exponent digits: "12.5", "0.0001", "1E-05", "1E+15",
// "1.23456789012346E+20". Zero prints "0" (also negative zero); NaN and the infinities print
// "NaN", "Infinity" and "-Infinity".
std::string FormatGeneral(double value);

// The same with the 7 significant digits of a float: exponent form from e >= 7.
std::string FormatGeneral(float value);

// Fixed-point with exactly `decimals` decimals (0 to 99). The double is first reduced to its 15
// most significant decimal digits (a float to 7), which are then rounded half away from zero:
// 2.5 gives "3", 0.125 gives "0.13", and 1.005 (stored as 1.00499999999999989...) gives "1.01"
// because its 15-digit text is 1.00500000000000. A result that rounds to zero has no "-".
std::string FormatFixed(double value, int decimals);
std::string FormatFixed(float value, int decimals);

std::string FormatInt(int64_t value);

// Blanks at both ends are ignored; then an optional sign and the number itself. Anything else
// (empty text, inner blanks, trailing characters, group separators) gives nullopt.
// ParseDouble/ParseFloat take digits with an optional '.' fraction and optional exponent; they
// refuse "inf"/"nan" words and values beyond the type's range; too small values become zero.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// Digits only; out of range gives nullopt.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

}  // namespace engine
