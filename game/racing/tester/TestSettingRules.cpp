/*
 * Converts the form's texts into optional values, each limited to its range. Read takes the fields
 * in a fixed order and skips empty ones, leaving their values unset. The first text that is not a
 * number ends it with no values at all, so a caller never gets half a form.
 */
#include "game/racing/tester/TestSettingRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/core/profile/GameData.h"

namespace game::test_setting {
namespace {

std::optional<long long> ReadInteger(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
        // A long row of digits is still a number: it clamps to the nearer end below.
        const bool negative = !text.empty() && text[0] == '-';
        return negative ? std::numeric_limits<long long>::min()
                        : std::numeric_limits<long long>::max();
    }
    // The whole text has to be used up: "12" is read, while "12a", " 12" and "+12" are refused.
    if (ec != std::errc() || at != end) return std::nullopt;
    return v;
}

std::optional<double> ReadDouble(const std::string& text) {
    // Needed because strtod uses up nothing of an empty text, which the end check below would
    // accept as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // NaN is refused because std::min in Read would let it through the coin limit. Infinity passes
    // here and is cut to kMaxCoins there.
    if (end != text.c_str() + text.size() || std::isnan(v)) return std::nullopt;
    return v;
}

int Clamp(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

}  // namespace

bool Inputs::AllEmpty() const {
    return coins.empty() && diamonds.empty() && maxCar.empty() && level.empty() && exp.empty();
}

std::optional<Values> Read(const Inputs& in, int expToNext, std::string* error) {
    Values out;
    auto fail = [&](const char* which) -> std::optional<Values> {
        if (error) *error = which;
        return std::nullopt;
    };
    if (!in.coins.empty()) {
        std::optional<double> v = ReadDouble(in.coins);
        if (!v) return fail("coins");
        out.coins = std::min(*v, kMaxCoins);
    }
    if (!in.diamonds.empty()) {
        std::optional<engine::Decimal> v = engine::Decimal::Parse(in.diamonds);
        if (!v) return fail("diamonds");
        out.diamonds = *v;
    }
    if (!in.maxCar.empty()) {
        std::optional<long long> v = ReadInteger(in.maxCar);
        if (!v) return fail("highest car level");
        out.maxCar = Clamp(*v, 1, GameData::kMaxCarLevel);
    }
    if (!in.level.empty()) {
        std::optional<long long> v = ReadInteger(in.level);
        if (!v) return fail("level race");
        // "5000" becomes 3000 and "-4" becomes 1; a number out of range is moved to the nearer
        // end, not refused.
        out.level = Clamp(*v, 1, 3000);
    }
    if (!in.exp.empty()) {
        std::optional<long long> v = ReadInteger(in.exp);
        if (!v) return fail("experience");
        // Stays one short of the level-up: with 100 needed, "250" gives 99. The inner max keeps
        // the upper bound from falling below 0, as std::clamp requires ordered bounds; with 0
        // needed the result is 0.
        out.exp = Clamp(*v, 0, std::max(0, expToNext - 1));
    }
    return out;
}

}  // namespace game::test_setting
