#include "engine/base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace engine {

namespace {

// The magnitude of a finite value as `digits` significant decimal digits d1 d2 ... and the
// decimal exponent of d1 (value = d1.d2d3... * 10^exponent).
struct Significand {
    std::string digits;
    int exponent = 0;
};

template <typename Float>
Significand Significant(Float magnitude, int digits) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude,
                                std::chars_format::scientific, digits - 1);
    std::string_view text(buffer, result.ptr - buffer);
    size_t ePos = text.find('e');
    Significand out;
    for (char c : text.substr(0, ePos)) {
        if (c != '.') out.digits.push_back(c);
    }
    std::string_view exponent = text.substr(ePos + 1);
    if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
    return out;
}

template <typename Float>
std::optional<std::string> NonFinite(Float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

template <typename Float>
std::string General(Float value, int precision) {
    if (auto special = NonFinite(value)) return *special;
    if (value == 0) return "0";
    Significand s = Significant(std::fabs(value), precision);
    std::string& digits = s.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (s.exponent >= precision || s.exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += s.exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(s.exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (s.exponent >= 0) {
        size_t whole = static_cast<size_t>(s.exponent) + 1;
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
        } else {
            text.append(digits, 0, whole);
            text += '.';
            text.append(digits, whole);
        }
    } else {
        text += "0.";
        text.append(static_cast<size_t>(-s.exponent - 1), '0');
        text += digits;
    }
    return text;
}

template <typename Float>
std::string Fixed(Float value, int decimals, int precision) {
    if (auto special = NonFinite(value)) return *special;
    decimals = std::clamp(decimals, 0, 99);
    Significand s = Significant(std::fabs(value), precision);

    // `scaled` = the magnitude times 10^decimals, rounded half away from zero to an integer.
    int keep = s.exponent + 1 + decimals;  // significant digits in front of the cut
    std::string scaled;
    if (keep <= 0) {
        scaled = (keep == 0 && s.digits[0] >= '5') ? "1" : "0";
    } else if (static_cast<size_t>(keep) >= s.digits.size()) {
        scaled = s.digits;
        scaled.append(keep - s.digits.size(), '0');
    } else {
        scaled = s.digits.substr(0, keep);
        if (s.digits[keep] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && scaled[i] == '9'; --i)
                scaled[i] = '0';
            if (i < 0) {
                scaled.insert(0, 1, '1');
            } else {
                ++scaled[i];
            }
        }
    }
    bool zero = scaled.find_first_not_of('0') == std::string::npos;
    if (scaled.size() < static_cast<size_t>(decimals) + 1) {
        scaled.insert(0, decimals + 1 - scaled.size(), '0');
    }
    // Drop leading zeros of the whole part beyond the one before the point.
    size_t excess = scaled.find_first_not_of('0');
    size_t wholeDigits = scaled.size() - decimals;
    size_t strip =
        std::min(excess == std::string::npos ? wholeDigits - 1 : excess, wholeDigits - 1);
    scaled.erase(0, strip);
    if (decimals > 0) scaled.insert(scaled.size() - decimals, 1, '.');
    if (value < 0 && !zero) scaled.insert(0, 1, '-');
    return scaled;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strips an optional sign; the rest must start with what a number may start with. Returns the
// text from_chars should read ("-" kept, "+" dropped) or nullopt.
std::optional<std::string_view> SignedBody(std::string_view text, bool allowPoint) {
    text = Trim(text);
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    if (!IsDigit(body.front()) && !(allowPoint && body.front() == '.')) return std::nullopt;
    return text.front() == '+' ? body : text;
}

// True when the (well-formed) number text has a magnitude of at least 1: used to tell overflow
// from underflow when from_chars reports a value out of range.
bool MagnitudeAtLeastOne(std::string_view text) {
    int64_t leadingPosition = 0;  // decimal exponent of the first non-zero digit, plus one
    bool seenNonZero = false, seenPoint = false;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (IsDigit(c)) {
            if (!seenNonZero && c != '0') seenNonZero = true;
            if (seenNonZero && !seenPoint) ++leadingPosition;
            if (!seenNonZero && seenPoint) --leadingPosition;
        }
    }
    int64_t exponent = 0;
    if (i < text.size()) {
        std::string_view e = text.substr(i + 1);
        bool negative = !e.empty() && e.front() == '-';
        if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
        for (char c : e) {
            if (exponent < 1000000) exponent = exponent * 10 + (c - '0');
        }
        if (negative) exponent = -exponent;
    }
    return leadingPosition + exponent > 0;
}

// The largest value of Float as the general format rounds it (15 digits for a double, 7 for a
// float), read in a wider type.
template <typename Float>
long double LargestRounded() {
    static const long double rounded = [] {
        const std::string text =
            General(std::numeric_limits<Float>::max(), std::is_same_v<Float, float> ? 7 : 15);
        long double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        return value;
    }();
    return rounded;
}

template <typename Float>
std::optional<Float> ParseBinary(std::string_view text) {
    std::optional<std::string_view> body = SignedBody(text, true);
    if (!body) return std::nullopt;
    Float value = 0;
    const char* end = body->data() + body->size();
    auto [ptr, error] = std::from_chars(body->data(), end, value, std::chars_format::general);
    if (ptr != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (!MagnitudeAtLeastOne(*body)) return body->front() == '-' ? -Float(0) : Float(0);
        // The general format's rounding of the largest value lies just above it
        // ("1.79769313486232E+308"): a text up to that rounding is the largest value, so that every
        // formatted value reads back.
        long double wide = 0;
        auto [widePtr, wideError] =
            std::from_chars(body->data(), end, wide, std::chars_format::general);
        if (wideError != std::errc() || widePtr != end) return std::nullopt;
        if (std::fabs(wide) > LargestRounded<Float>()) return std::nullopt;
        return wide < 0 ? std::numeric_limits<Float>::lowest() : std::numeric_limits<Float>::max();
    }
    if (error != std::errc()) return std::nullopt;
    return value;
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    std::optional<std::string_view> body = SignedBody(text, false);
    if (!body) return std::nullopt;
    Int value = 0;
    const char* end = body->data() + body->size();
    auto [ptr, error] = std::from_chars(body->data(), end, value, 10);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatGeneral(double value) {
    return General(value, 15);
}
std::string FormatGeneral(float value) {
    return General(value, 7);
}
std::string FormatFixed(double value, int decimals) {
    return Fixed(value, decimals, 15);
}
std::string FormatFixed(float value, int decimals) {
    return Fixed(value, decimals, 7);
}

std::string FormatInt(int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseBinary<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseBinary<float>(text);
}
std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

}  // namespace engine
