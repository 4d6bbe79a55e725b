/*
 * Decimal arithmetic on a 96-bit mantissa with a sign and a scale of 0 to 28, the value being
 * mantissa / 10^scale. Addition and multiplication take a 128-bit shortcut where the parts allow
 * it; their other cases, and the remainder, are computed exactly in 256 bits and then cut and
 * rounded half to even by one shared routine. Division develops its digits in 128 bits and rounds
 * by the same rule. Computed results are built by FromParts, which refuses parts out of range.
 * Text and binary floating point both come in through Parse, and ToString is the way back out to
 * double and float.
 */
#include "engine/base/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

namespace engine {

namespace {

using u128 = unsigned __int128;

constexpr u128 kMantissaLimit = u128{1} << 96;  // exclusive
// 10^19 is the largest power of ten that fits 64 bits, which is why the scaling and cutting loops
// move at most 19 digits at a time.
constexpr uint64_t kPow10[20] = {1ULL,
                                 10ULL,
                                 100ULL,
                                 1000ULL,
                                 10000ULL,
                                 100000ULL,
                                 1000000ULL,
                                 10000000ULL,
                                 100000000ULL,
                                 1000000000ULL,
                                 10000000000ULL,
                                 100000000000ULL,
                                 1000000000000ULL,
                                 10000000000000ULL,
                                 100000000000000ULL,
                                 1000000000000000ULL,
                                 10000000000000000ULL,
                                 100000000000000000ULL,
                                 1000000000000000000ULL,
                                 10000000000000000000ULL};

// An unsigned 256-bit integer: wide enough for a 96-bit mantissa times 10^28 plus a carry, or
// for the product of two mantissas, so every exact intermediate result fits.
struct Wide {
    std::array<uint64_t, 4> limb{};  // little-endian

    static Wide From(u128 value) {
        Wide w;
        w.limb[0] = static_cast<uint64_t>(value);
        w.limb[1] = static_cast<uint64_t>(value >> 64);
        return w;
    }

    bool IsZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
    // Below 2^96 means that the two top limbs are empty and the second uses only its low 32 bits.
    bool FitsMantissa() const { return limb[3] == 0 && limb[2] == 0 && (limb[1] >> 32) == 0; }
    u128 Low128() const { return (u128{limb[1]} << 64) | limb[0]; }

    // Multiplies limb by limb from the lowest. A limb times the factor plus the carry still fits
    // 128 bits. A carry out of the top limb is dropped, so the product must stay below 2^256.
    void MulSmall(uint64_t factor) {
        u128 carry = 0;
        for (auto& part : limb) {
            u128 product = u128{part} * factor + carry;
            part = static_cast<uint64_t>(product);
            carry = product >> 64;
        }
    }

    // Larger powers are split: 10^28 is applied as 10^19 and then 10^9. An exponent of 0 leaves
    // the value as it is.
    void MulPow10(int exponent) {
        while (exponent > 0) {
            int step = exponent > 19 ? 19 : exponent;
            MulSmall(kPow10[step]);
            exponent -= step;
        }
    }

    // Returns the remainder.
    uint64_t DivSmall(uint64_t divisor) {
        u128 remainder = 0;
        int top = 3;
        while (top > 0 && limb[top] == 0)
            --top;
        // Long division from the highest limb in use. The remainder stays below the divisor, so
        // each partial quotient fits one limb.
        for (int i = top; i >= 0; --i) {
            u128 current = (remainder << 64) | limb[i];
            limb[i] = static_cast<uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<uint64_t>(remainder);
    }

    void Add(const Wide& other) {
        u128 carry = 0;
        for (size_t i = 0; i < limb.size(); ++i) {
            u128 sum = u128{limb[i]} + other.limb[i] + carry;
            limb[i] = static_cast<uint64_t>(sum);
            carry = sum >> 64;
        }
    }

    // Requires *this >= other.
    void Sub(const Wide& other) {
        uint64_t borrow = 0;
        for (size_t i = 0; i < limb.size(); ++i) {
            u128 subtrahend = u128{other.limb[i]} + borrow;
            // A limb smaller than what is taken from it borrows 2^64 from the next one: 2^64 - 1
            // is computed as limbs {0, 1} minus {1, 0}, giving {2^64 - 1, 0}.
            borrow = u128{limb[i]} < subtrahend ? 1 : 0;
            limb[i] = static_cast<uint64_t>(u128{limb[i]} + (u128{borrow} << 64) - subtrahend);
        }
    }

    void ShiftLeft1() {
        for (int i = 3; i > 0; --i)
            limb[i] = (limb[i] << 1) | (limb[i - 1] >> 63);
        limb[0] <<= 1;
    }

    // The position of the highest set bit plus one: 1 gives 1, 2^96 gives 97 and zero gives 0.
    // Empty limbs are skipped because __builtin_clzll is undefined for 0.
    int BitLength() const {
        for (int i = 3; i >= 0; --i) {
            if (limb[i] != 0) return i * 64 + 64 - __builtin_clzll(limb[i]);
        }
        return 0;
    }

    bool Bit(int index) const { return (limb[index / 64] >> (index % 64)) & 1; }

    // Written out because a defaulted comparison would start at limb[0], the least significant
    // one.
    friend std::strong_ordering operator<=>(const Wide& a, const Wide& b) {
        for (int i = 3; i >= 0; --i) {
            if (a.limb[i] != b.limb[i]) return a.limb[i] <=> b.limb[i];
        }
        return std::strong_ordering::equal;
    }
    friend bool operator==(const Wide& a, const Wide& b) = default;

    // Remainder of a / b by shift and subtract; b must not be zero.
    static Wide Mod(const Wide& a, const Wide& b) {
        // Brings down one bit of `a` at a time. The remainder is below `b` before each shift and
        // so below 2b after it, which makes one subtraction enough. For 7 mod 5 it runs 1, 3, then
        // 7 - 5 = 2.
        Wide remainder;
        for (int bit = 255; bit >= 0; --bit) {
            remainder.ShiftLeft1();
            if (a.Bit(bit)) remainder.limb[0] |= 1;
            if (remainder >= b) remainder.Sub(b);
        }
        return remainder;
    }
};

// Adds the partial products a0 x b0, (a0 x b1 + a1 x b0) x 2^64 and a1 x b1 x 2^128. The shifts
// are done by choosing the limb at which each product starts.
Wide MulWide(u128 a, u128 b) {
    // Both below 2^96: split into 64-bit halves (the high halves are below 2^32).
    uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    Wide low = Wide::From(u128{a0} * b0);
    Wide cross = Wide::From(u128{a0} * b1 + u128{a1} * b0);  // below 2^97
    Wide shifted;
    shifted.limb[1] = cross.limb[0];
    shifted.limb[2] = cross.limb[1];
    low.Add(shifted);
    Wide high;
    u128 top = u128{a1} * b1;  // below 2^64
    high.limb[2] = static_cast<uint64_t>(top);
    high.limb[3] = static_cast<uint64_t>(top >> 64);
    low.Add(high);
    return low;
}

[[noreturn]] void ThrowOverflow() {
    throw DecimalOverflow("Decimal value was too large");
}

// Digits come out lowest first, so the buffer is filled from its end. The do loop runs once even
// for zero, which gives "0".
std::string MantissaDigits(u128 value) {
    char buffer[40];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return std::string(p, end);
}

// Fits 128 bits up to an exponent of 38; the callers here stay within the scale limit of 28.
u128 Pow10(int exponent) {
    u128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The digits cut off the right of a value, as needed for rounding: the last (leftmost) cut
// chunk and whether anything to its right was non-zero.
struct CutDigits {
    uint64_t chunk = 0;
    int chunkDigits = 0;
    bool sticky = false;

    // May be called repeatedly, each time moving further left. The earlier chunk then lies to the
    // right of the new one and matters only as zero or not. Cutting 12345 by 2 and then 1 leaves
    // 12, with chunk 3 and sticky set by the 45.
    void Cut(Wide& value, int count) {
        while (count > 0) {
            int step = count > 19 ? 19 : count;
            sticky = sticky || chunk != 0;
            chunk = value.DivSmall(kPow10[step]);
            chunkDigits = step;
            count -= step;
        }
    }

    // Half to even on the exact cut part.
    bool RoundsUp(u128 kept) const {
        if (chunkDigits == 0) return false;
        // Half of the chunk's range, such as 50 for two digits. Only an exact half with nothing
        // behind it is a tie, and then the kept part decides: 2.5 goes to 2 and 3.5 to 4.
        uint64_t half = 5 * kPow10[chunkDigits - 1];
        return chunk > half || (chunk == half && (sticky || (kept & 1) != 0));
    }
};

// Brings an exact result into range: cuts decimal digits while the value needs more than 96
// bits or more than 28 decimals, then rounds half to even on everything cut.
Decimal Normalize(Wide value, int scale, bool negative) {
    if (value.FitsMantissa() && scale <= Decimal::kMaxScale) {
        return Decimal::FromParts(value.Low128(), scale, negative);
    }
    // A lower bound of the digits to cut: value >= 2^(bits-1) must fall below 2^96.
    int cut = std::max(scale - Decimal::kMaxScale, 0);
    int bits = value.BitLength();
    // The factor is log10(2). At 130 bits the value is at least 2^129 and the estimate is 9
    // digits; 10^9 is below 2^33, so the result is still above 2^96. The estimate therefore never
    // cuts too much, and the loop below takes the last digits one by one.
    if (bits > 97) cut = std::max(cut, static_cast<int>((bits - 97) * 0.30102999566398));
    // Only decimals may be cut. Needing more than there are means that the integer part is too
    // large.
    if (cut > scale) ThrowOverflow();
    CutDigits cutDigits;
    cutDigits.Cut(value, cut);
    scale -= cut;
    // All cuts go into the same CutDigits and rounding waits until the end; rounding after each
    // cut could turn 0.49 into 0.5 and then 1.
    while (!value.FitsMantissa()) {
        if (scale == 0) ThrowOverflow();
        cutDigits.Cut(value, 1);
        --scale;
    }
    u128 mantissa = value.Low128();
    if (cutDigits.RoundsUp(mantissa)) {
        ++mantissa;
        if (mantissa == kMantissaLimit) {
            // 2^96 ends in 6, so cutting one more digit always rounds up; no tie is possible.
            if (scale == 0) ThrowOverflow();
            // 79228162514264337593543950336 becomes 7922816251426433759354395034, with one decimal
            // fewer.
            mantissa = mantissa / 10 + 1;
            --scale;
        }
    }
    return Decimal::FromParts(mantissa, scale, negative);
}

}  // namespace

Decimal Decimal::MaxValue() {
    return FromParts(kMantissaLimit - 1, 0, false);
}
Decimal Decimal::MinValue() {
    return FromParts(kMantissaLimit - 1, 0, true);
}

Decimal Decimal::PowerOfTen(int exponent) {
    if (exponent < 0) throw std::out_of_range("negative power of ten");
    // 10^28 is below 2^96, about 7.9 x 10^28, and 10^29 is not, so the scale limit also bounds the
    // exponent.
    if (exponent > kMaxScale) ThrowOverflow();
    return FromParts(Pow10(exponent), 0, false);
}

Decimal Decimal::FromParts(u128 mantissa, int scale, bool negative) {
    if (mantissa >= kMantissaLimit || scale < 0 || scale > kMaxScale) ThrowOverflow();
    Decimal result;
    result.mantissa_ = mantissa;
    result.scale_ = static_cast<uint8_t>(scale);
    // Zero never carries a sign. Compare depends on this, since it looks at the signs before the
    // mantissas.
    result.negative_ = negative && mantissa != 0;
    return result;
}

// Brings both values to the larger scale and works on the integers: 1.5 + 0.25 becomes 150 + 25 =
// 175 at scale 2. That scale is kept even if the result ends in zeros, unless digits must be cut
// to fit.
Decimal operator+(const Decimal& a, const Decimal& b) {
    const Decimal* low = &a;   // smaller scale
    const Decimal* high = &b;  // larger scale
    if (low->scale_ > high->scale_) std::swap(low, high);
    int scale = high->scale_;

    if (low->scale_ == high->scale_ && low->negative_ == high->negative_) {
        u128 sum = a.mantissa_ + b.mantissa_;  // below 2^97
        // A sum that needs 97 bits falls through to the wide path, which can give up a decimal to
        // make it fit.
        if (sum < kMantissaLimit) return Decimal::FromParts(sum, scale, a.negative_);
    }
    Wide lowValue = Wide::From(low->mantissa_);
    lowValue.MulPow10(high->scale_ - low->scale_);
    Wide highValue = Wide::From(high->mantissa_);
    if (low->negative_ == high->negative_) {
        lowValue.Add(highValue);
        return Normalize(lowValue, scale, a.negative_);
    }
    // With unlike signs the smaller magnitude is taken from the larger, as Sub requires, and the
    // larger one gives the sign: 1.5 + (-0.25) is 150 - 25 = 125 at scale 2.
    if (lowValue >= highValue) {
        lowValue.Sub(highValue);
        return Normalize(lowValue, scale, low->negative_);
    }
    highValue.Sub(lowValue);
    return Normalize(highValue, scale, high->negative_);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

// Mantissas multiply and scales add: 1.5 x 0.25 is 15 x 25 = 375 at scale 3. The scale can reach
// 56, which Normalize brings back to 28.
Decimal operator*(const Decimal& a, const Decimal& b) {
    bool negative = a.negative_ != b.negative_;
    int scale = a.scale_ + b.scale_;
    if ((a.mantissa_ >> 64) == 0 && (b.mantissa_ >> 64) == 0 && scale <= Decimal::kMaxScale) {
        u128 product = a.mantissa_ * b.mantissa_;  // both below 2^64: exact
        if (product < kMantissaLimit) return Decimal::FromParts(product, scale, negative);
    }
    return Normalize(MulWide(a.mantissa_, b.mantissa_), scale, negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.mantissa_ == 0) throw DecimalDivideByZero("Attempted to divide by zero");
    bool negative = a.negative_ != b.negative_;
    const u128 divisor = b.mantissa_;
    // Starts from the integer quotient of the mantissas and adds decimals while a remainder is
    // left. For 1 / 8 that is 0 remainder 1, then nine digits give 125000000, and the trailing
    // zeros are stripped to 125 at scale 3.
    u128 quotient = a.mantissa_ / divisor;
    u128 remainder = a.mantissa_ % divisor;
    int scale = a.scale_ - b.scale_;

    // The digit steps below stay exact in 128 bits: quotient < 2^96 and remainder < divisor,
    // so quotient * 10 + 9 and remainder * 10 stay below 2^100.
    for (; scale < 0; ++scale) {
        u128 widened = remainder * 10;
        quotient = quotient * 10 + widened / divisor;
        remainder = widened % divisor;
        if (quotient >= kMantissaLimit) ThrowOverflow();
    }
    // Up to nine digits at a time while they surely fit (remainder * 10^9 stays below 2^126),
    // then digit by digit up to the mantissa's limit.
    while (remainder != 0 && scale < Decimal::kMaxScale) {
        int step = std::min(9, Decimal::kMaxScale - scale);
        u128 factor = kPow10[step];
        // The spare factor of ten keeps quotient * factor below a tenth of the limit, so the new
        // digits, which are less than `factor`, cannot push it over.
        if (quotient >= kMantissaLimit / (factor * 10)) break;
        u128 widened = remainder * factor;
        quotient = quotient * factor + widened / divisor;
        remainder = widened % divisor;
        scale += step;
        // Digits past an exact end are zeros; the quotient stops where the division did.
        for (int i = 0; remainder == 0 && i < step && quotient % 10 == 0; ++i) {
            quotient /= 10;
            --scale;
        }
    }
    while (remainder != 0 && scale < Decimal::kMaxScale) {
        u128 widened = remainder * 10;
        u128 next = quotient * 10 + widened / divisor;
        // Tested before anything is stored, so that quotient and remainder still belong together
        // for the rounding below.
        if (next >= kMantissaLimit) break;
        quotient = next;
        remainder = widened % divisor;
        ++scale;
    }
    if (remainder != 0) {
        // Comparing twice the remainder with the divisor tells whether the rest is above, below or
        // exactly one half. For 2 / 3 it is above, so the 28th decimal becomes 7.
        u128 twice = remainder * 2;
        if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
            ++quotient;
            if (quotient == kMantissaLimit) {
                if (scale == 0) ThrowOverflow();
                quotient = quotient / 10 + 1;  // see Normalize
                --scale;
            }
        }
    }
    return Decimal::FromParts(quotient, scale, negative);
}

// At a common scale the remainder of the integers is the remainder of the values, and its sign is
// that of `a`: -7.5 % 2 is 75 mod 20 = 15 at scale 1, so -1.5.
Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.mantissa_ == 0) throw DecimalDivideByZero("Attempted to divide by zero");
    int scale = std::max(a.scale_, b.scale_);
    Wide dividend = Wide::From(a.mantissa_);
    dividend.MulPow10(scale - a.scale_);
    Wide divisor = Wide::From(b.mantissa_);
    divisor.MulPow10(scale - b.scale_);
    // The remainder is below both the dividend and the divisor, one of which is unscaled.
    return Normalize(Wide::Mod(dividend, divisor), scale, a.negative_);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
    int sign = a.negative_ ? -1 : 1;
    if (a.scale_ == b.scale_) {
        if (a.mantissa_ == b.mantissa_) return 0;
        return a.mantissa_ < b.mantissa_ ? -sign : sign;
    }
    // Unequal scales are levelled first, in 256 bits as the product can pass 128: 1.5 against 1.50
    // compares 15 x 10 with 150 and gives 0.
    Wide left = Wide::From(a.mantissa_);
    Wide right = Wide::From(b.mantissa_);
    if (a.scale_ < b.scale_) {
        left.MulPow10(b.scale_ - a.scale_);
    } else {
        right.MulPow10(a.scale_ - b.scale_);
    }
    if (left == right) return 0;
    return left < right ? -sign : sign;
}

// Reduces the text to digits x 10^power, then builds an integer or a rounded fraction. "1.25e1"
// has digits 125, two decimals and exponent 1, so the power is -1 and the value 12.5. Surplus
// decimals are rounded off, while malformed or too large input gives nullopt.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);

    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Significant digits (leading zeros dropped) and the number of fraction digits.
    std::string digits;
    int64_t fractionDigits = 0;
    bool anyDigit = false;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        anyDigit = true;
        if (!digits.empty() || text[pos] != '0') digits.push_back(text[pos]);
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            anyDigit = true;
            // Zeros right after the point are counted though not stored: "0.0012" keeps "12" with
            // four fraction digits.
            ++fractionDigits;
            if (!digits.empty() || text[pos] != '0') digits.push_back(text[pos]);
        }
    }
    if (!anyDigit) return std::nullopt;
    int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
        }
        bool exponentDigit = false;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            exponentDigit = true;
            // Saturates far beyond any meaningful exponent.
            if (exponent < 100000) exponent = exponent * 10 + (text[pos] - '0');
        }
        if (!exponentDigit) return std::nullopt;
        if (exponentNegative) exponent = -exponent;
    }
    if (pos != text.size()) return std::nullopt;

    // value = digits * 10^power
    int64_t power = exponent - fractionDigits;
    if (digits.empty()) {
        // A zero keeps its written decimals within the limit: "0.00" has scale 2, "0e-50" has
        // scale 28 and "0e5" has scale 0.
        int64_t scale = std::clamp<int64_t>(-power, 0, kMaxScale);
        return FromParts(0, static_cast<int>(scale), false);
    }
    if (power >= 0) {
        // 2^96 has 29 digits; anything longer overflows.
        if (static_cast<int64_t>(digits.size()) + power > 29) return std::nullopt;
        // Some 29-digit numbers are above the limit, so the value is built in the wide type and
        // tested afterwards.
        Wide value;
        for (char c : digits) {
            value.MulSmall(10);
            value.Add(Wide::From(static_cast<u128>(c - '0')));
        }
        value.MulPow10(static_cast<int>(power));
        if (!value.FitsMantissa()) return std::nullopt;
        return FromParts(value.Low128(), 0, negative);
    }

    // Fraction: keep at most 29 digits and at most 28 decimals, rounding the rest.
    int64_t scale = -power;
    int64_t length = static_cast<int64_t>(digits.size());
    // The stricter limit wins: 31 digits with 5 decimals drop 2 because of their length, while 3
    // digits with 30 decimals drop 2 because of their scale.
    int64_t drop = std::max<int64_t>({0, scale - kMaxScale, length - 29});
    auto keptValue = [&](int64_t dropCount) {
        u128 value = 0;
        for (int64_t i = 0; i < length - dropCount; ++i)
            value = value * 10 + (digits[i] - '0');
        return value;
    };
    u128 mantissa = keptValue(drop);
    // 29 digits may still reach 2^96, and then one more has to go; 28 digits always fit. The
    // increment also carries into the rounding and the final scale.
    if (mantissa >= kMantissaLimit) mantissa = keptValue(++drop);
    if (drop > scale) return std::nullopt;  // the integer part itself does not fit
    if (drop > 0) {
        // For "1e-30" two digits are dropped although only one exists, so the index is -1, nothing
        // is kept and the result is 0 at scale 28.
        int64_t roundIndex = length - drop;  // first dropped digit; negative: all are zeros
        int roundDigit = roundIndex >= 0 ? digits[roundIndex] - '0' : 0;
        bool sticky = false;
        for (int64_t i = std::max<int64_t>(roundIndex + 1, 0); i < length && !sticky; ++i) {
            sticky = digits[i] != '0';
        }
        if (roundIndex < 0) sticky = true;  // digits is non-empty and starts non-zero
        // Looks at the whole dropped tail at once: above half goes up, and an exact half goes to
        // the even neighbour, as in the arithmetic operators.
        if (roundDigit > 5 || (roundDigit == 5 && (sticky || (mantissa & 1) != 0))) {
            ++mantissa;
            if (mantissa == kMantissaLimit) {
                if (drop == scale) return std::nullopt;
                mantissa = mantissa / 10 + 1;
                ++drop;
            }
        }
    }
    return FromParts(mantissa, static_cast<int>(scale - drop), negative);
}

std::string Decimal::ToString() const {
    std::string digits = MantissaDigits(mantissa_);
    if (scale_ > 0) {
        if (static_cast<int>(digits.size()) <= scale_) {
            // Pads until one digit stands before the point: mantissa 5 at scale 3 becomes "0005"
            // and then "0.005".
            digits.insert(0, scale_ + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - scale_, 1, '.');
    }
    if (negative_) digits.insert(0, 1, '-');
    return digits;
}

// Round only shortens, so missing decimals are appended as text: 2 with three decimals becomes
// "2.000". Halves go away from zero here, unlike in the operators, so 0.125 with two decimals
// gives "0.13".
std::string Decimal::ToFixedString(int decimals) const {
    Decimal rounded = Round(*this, decimals, Rounding::HalfAwayFromZero);
    std::string text = rounded.ToString();
    int missing = decimals - rounded.scale_;
    if (missing > 0) {
        if (rounded.scale_ == 0) text.push_back('.');
        text.append(missing, '0');
    }
    return text;
}

Decimal Decimal::Round(Decimal value, int decimals, Rounding mode) {
    if (decimals < 0 || decimals > kMaxScale) {
        throw std::out_of_range("Decimal rounding needs 0 to 28 decimals");
    }
    // A value with fewer decimals than asked keeps its own scale and is not padded.
    if (value.scale_ <= decimals) return value;
    u128 divisor = Pow10(value.scale_ - decimals);
    u128 quotient = value.mantissa_ / divisor;
    u128 remainder = value.mantissa_ % divisor;
    u128 twice = remainder * 2;
    // For 2.345 to two decimals the quotient is 234 and the remainder 5 of 10, a tie: half away
    // from zero gives 2.35, half to even 2.34.
    bool up = twice > divisor ||
              (twice == divisor && (mode == Rounding::HalfAwayFromZero || (quotient & 1) != 0));
    if (up) ++quotient;  // cannot reach 2^96: the value had at least one more digit
    return FromParts(quotient, decimals, value.negative_);
}

// Drops the decimals, which moves toward zero: -2.7 gives -2. For -0.5 the mantissa becomes 0 and
// FromParts removes the sign.
Decimal Decimal::Truncate(Decimal value) {
    if (value.scale_ == 0) return value;
    return FromParts(value.mantissa_ / Pow10(value.scale_), 0, value.negative_);
}

Decimal Decimal::Floor(Decimal value) {
    Decimal truncated = Truncate(value);
    // Truncation has already moved a negative fraction up, so one is taken off: -2.5 goes to -2
    // and then -3. Ceiling mirrors this for positive values.
    if (value.negative_ && truncated != value) return truncated - 1;
    return truncated;
}

Decimal Decimal::Ceiling(Decimal value) {
    Decimal truncated = Truncate(value);
    if (!value.negative_ && truncated != value) return truncated + 1;
    return truncated;
}

Decimal Decimal::Abs(Decimal value) {
    value.negative_ = false;
    return value;
}

namespace {

// Reads the scientific text of std::to_chars ("d.ddde+XX") into a decimal holding exactly those
// digits, trailing zeros dropped.
Decimal FromScientificText(std::string_view text, bool negative) {
    size_t ePos = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, ePos)) {
        if (c != '.') digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // value = digits * 10^(exponent - (digits - 1))
    int power = exponent - static_cast<int>(digits.size() - 1);
    std::string plain = digits + "e" + std::to_string(power);
    std::optional<Decimal> parsed = Decimal::Parse(plain);
    // The text built here is well formed, so a null result can only mean that the value is too
    // large.
    if (!parsed) ThrowOverflow();
    Decimal result = *parsed;
    if (power < 0 && result.Scale() == Decimal::kMaxScale) {
        // Tiny values: only the digits within 28 decimals survive; strip zeros left over.
        u128 mantissa = result.Mantissa();
        int scale = result.Scale();
        // Rounding in Parse can create new trailing zeros: 9.99e-28 becomes 10 at scale 28, and is
        // reduced to 1 at scale 27.
        while (scale > 0 && mantissa != 0 && mantissa % 10 == 0) {
            mantissa /= 10;
            --scale;
        }
        if (mantissa == 0) scale = 0;
        result = Decimal::FromParts(mantissa, scale, false);
    }
    return negative ? -result : result;
}

// Rounds to a fixed number of significant digits, so the tail that binary storage adds to a
// decimal fraction is cut off. to_chars counts the digits after the point, hence the minus 1. NaN
// and the infinities are reported as overflow.
template <typename Float>
Decimal FromBinary(Float value, int significantDigits) {
    if (!std::isfinite(value)) ThrowOverflow();
    if (value == 0) return Decimal();
    bool negative = std::signbit(value);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                std::chars_format::scientific, significantDigits - 1);
    return FromScientificText(std::string_view(buffer, result.ptr - buffer), negative);
}

}  // namespace

Decimal Decimal::FromDouble(double value) {
    // With 15 digits the double sum 0.1 + 0.2, stored as 0.30000000000000004, comes out as 0.3.
    return FromBinary(value, 15);
}
Decimal Decimal::FromFloat(float value) {
    return FromBinary(value, 7);
}

// Goes through text because from_chars picks the nearest double in one rounding; dividing a
// converted mantissa by a power of ten could round more than once.
double Decimal::ToDouble() const {
    std::string text = ToString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

float Decimal::ToFloat() const {
    std::string text = ToString();
    float result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

int64_t Decimal::ToInt64() const {
    // Decimals are dropped toward zero before the range is checked, so a fraction alone cannot
    // cause an overflow.
    u128 whole = mantissa_ / Pow10(scale_);
    // The negative side reaches one further, to -2^63. Its magnitude has no positive int64_t form,
    // so the negation below is done in unsigned arithmetic.
    u128 limit = negative_ ? (u128{1} << 63) : (u128{1} << 63) - 1;
    if (whole > limit) ThrowOverflow();
    return negative_ ? static_cast<int64_t>(~static_cast<uint64_t>(whole) + 1)
                     : static_cast<int64_t>(whole);
}

int32_t Decimal::ToInt32() const {
    int64_t whole = ToInt64();
    if (whole < INT32_MIN || whole > INT32_MAX) ThrowOverflow();
    return static_cast<int32_t>(whole);
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    // Passes one finished string, so a field width set on the stream applies to the number as a
    // whole.
    return out << value.ToString();
}

}  // namespace engine
