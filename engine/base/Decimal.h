#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// A result does not fit the 96-bit mantissa, or a conversion source is out of range.
class DecimalOverflow : public std::overflow_error {
  public:
    using std::overflow_error::overflow_error;
};

// Division or remainder by zero.
class DecimalDivideByZero : public std::domain_error {
  public:
    using std::domain_error::domain_error;
};

// The integer types a Decimal converts from implicitly (bool excluded).
template <typename T>
concept DecimalInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// An exact decimal number: value = (-1)^sign * mantissa / 10^scale, with a 96-bit unsigned
// mantissa and a scale from 0 to 28 (28 to 29 significant digits). The scale is part of the
// value's text: 1.50 and 1.5 compare equal but print differently.
//
// Arithmetic is exact while the result fits; otherwise the result is rounded half to even to
// the largest scale that fits. A result whose integer part needs more than 96 bits throws
// DecimalOverflow; dividing by zero throws DecimalDivideByZero. Zero never carries a sign.
class Decimal {
  public:
    enum class Rounding { HalfEven, HalfAwayFromZero };

    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;

    // Every integer type converts exactly (an integer always fits the 96-bit mantissa).
    template <DecimalInteger T>
    constexpr Decimal(T value) {  // NOLINT(google-explicit-constructor): numeric promotion
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            // Negating through the unsigned type keeps the minimum value defined.
            uint64_t magnitude = static_cast<uint64_t>(static_cast<int64_t>(value));
            mantissa_ = negative_ ? (~magnitude + 1) : magnitude;
        } else {
            mantissa_ = static_cast<uint64_t>(value);
        }
    }

    static Decimal Zero() { return Decimal(); }
    static Decimal One() { return Decimal(1); }
    static Decimal MaxValue();  // 79228162514264337593543950335
    static Decimal MinValue();  // -79228162514264337593543950335

    // Builds mantissa / 10^scale with the given sign. Throws DecimalOverflow when the mantissa
    // needs more than 96 bits or the scale lies outside 0..28.
    static Decimal FromParts(unsigned __int128 mantissa, int scale, bool negative = false);

    // 10^exponent exactly, for exponents 0 to 28; larger ones throw DecimalOverflow, negative
    // ones std::out_of_range.
    static Decimal PowerOfTen(int exponent);

    // Invariant text: optional blanks, an optional sign, digits with an optional '.' fraction
    // (".5" and "5." are accepted), an optional exponent 'e'/'E' with optional sign, optional
    // blanks. The scale follows the text: "1.50" has scale 2, "1.5e+20" is the integer
    // 150000000000000000000. Digits beyond what fits are rounded half to even. Empty text,
    // any other character, or a value too large gives nullopt.
    static std::optional<Decimal> Parse(std::string_view text);

    // Plain invariant text with the scale's digits kept ("1.50", "-0.001", "1500"); no
    // exponent, no group separators.
    std::string ToString() const;

    // Fixed-point text with exactly `decimals` decimals (0 to 28), rounded half away from zero;
    // "-" is dropped when the rounded value is zero.
    std::string ToFixedString(int decimals) const;

    // A double keeps its 15 most significant decimal digits, a float its 7 (rounded half to
    // even), trailing zeros dropped; magnitudes below the 28th decimal become zero. NaN,
    // infinities and magnitudes of 2^96 and more throw DecimalOverflow.
    static Decimal FromDouble(double value);
    static Decimal FromFloat(float value);

    // Nearest double / float to the exact value.
    double ToDouble() const;
    float ToFloat() const;

    // Integer part (truncated toward zero). Throws DecimalOverflow outside the int64 range.
    int64_t ToInt64() const;
    int32_t ToInt32() const;

    // Rounds to `decimals` places (0 to 28; std::out_of_range otherwise). A value with fewer
    // decimals is returned unchanged; a rounded one keeps exactly `decimals` places.
    static Decimal Round(Decimal value, int decimals = 0, Rounding mode = Rounding::HalfEven);
    static Decimal Truncate(Decimal value);  // toward zero, scale 0
    static Decimal Floor(Decimal value);     // toward negative infinity, scale 0
    static Decimal Ceiling(Decimal value);   // toward positive infinity, scale 0
    static Decimal Abs(Decimal value);

    int Scale() const { return scale_; }
    bool IsZero() const { return mantissa_ == 0; }
    bool IsNegative() const { return negative_; }
    unsigned __int128 Mantissa() const { return mantissa_; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // Remainder of truncated division: the sign follows the dividend, exact.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a) {
        Decimal result = a;
        result.negative_ = !a.negative_ && a.mantissa_ != 0;
        return result;
    }
    friend Decimal operator+(const Decimal& a) { return a; }

    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator%=(const Decimal& other) { return *this = *this % other; }

    // Compares values, not representations: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

  private:
    static int Compare(const Decimal& a, const Decimal& b);

    unsigned __int128 mantissa_ = 0;  // below 2^96
    uint8_t scale_ = 0;
    bool negative_ = false;  // never set for zero
};

std::ostream& operator<<(std::ostream& out, const Decimal& value);

}  // namespace engine
