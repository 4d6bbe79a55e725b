/*
 * Works out the income figures that the panels and the offline check show and pay, from values
 * handed in by the caller, and keeps no state between calls. Offline income passes through a
 * chain: MinutesAway measures the absence, PaidOfflineMinutes cuts it to what the table covers,
 * OfflineMultiple picks the rate, and OfflineReward multiplies the three figures.
 * LargestOfflineOffer gives the bound to which the caller holds both new offers and stored debts.
 */
#include "game/economy/income/IncomeRules.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/util/TextForm.h"

namespace game::income {

bool BoostGrantAddsNothing(std::string_view storedEnd, int64_t nowTicks) {
    // Extending by 0 seconds and by the whole allowance, under the same limit, gives the present
    // end and the furthest end a grant could reach; the gap between them is what can still be
    // added.
    const int64_t limit = GameData::kMaxBoostAheadSeconds * GameData::kTicksPerSecond;
    const int64_t end = profile_text::ExtendBoostEnd(storedEnd, nowTicks, 0, limit);
    const int64_t cap = profile_text::ExtendBoostEnd(
        storedEnd, nowTicks, static_cast<int>(GameData::kMaxBoostAheadSeconds), limit);
    return cap - end < GameData::kTicksPerSecond;
}

float BoostBarValue(int secondsLeft) {
    // 900 seconds left give 0.5; 3600 would give 2 and is held at 1.
    return std::clamp(static_cast<float>(secondsLeft) / kBoostBarSeconds, 0.0f, 1.0f);
}

engine::Decimal PropReward(const engine::Decimal& outputPerSecond, double hours) {
    const double coins = outputPerSecond.ToDouble() * hours * 60.0 * 60.0;
    // The negated comparison also catches an infinite product or a NaN, so neither reaches
    // FromDouble.
    if (!(coins < engine::Decimal::MaxValue().ToDouble())) {
        engine::Log::Warning("Income prop of " + ToText(coins) +
                             " coins is beyond the decimal range; paying the largest amount");
        return engine::Decimal::MaxValue();
    }
    return engine::Decimal::FromDouble(std::max(coins, 0.0));
}

std::optional<double> MinutesAway(std::string_view lastTime, int64_t nowTicks) {
    if (lastTime.empty()) return std::nullopt;
    const std::optional<int64_t> last = profile_text::ParseTicks(lastTime);
    if (!last || *last < kEarliestSave) {
        engine::Log::Warning("Offline income: the stored time \"" + std::string(lastTime) +
                             "\" is damaged; no offline income is paid");
        return std::nullopt;
    }
    return static_cast<double>(nowTicks - *last) /
           static_cast<double>(engine::TimeSpan::kTicksPerMinute);
}

std::optional<double> LongestOfflineMinutes(std::span<const OfflineBracket> rows) {
    if (rows.empty()) return std::nullopt;
    const auto longest = std::ranges::max_element(rows, {}, &OfflineBracket::max_time);
    return static_cast<double>(longest->max_time);
}

double PaidOfflineMinutes(double minutes, std::span<const OfflineBracket> rows) {
    const std::optional<double> longest = LongestOfflineMinutes(rows);
    return longest ? std::min(minutes, *longest) : minutes;
}

float OfflineMultiple(double minutes, std::span<const OfflineBracket> rows) {
    if (rows.empty()) return 0;
    // Minutes cut to the largest max_time fall in no bracket, because max_time is exclusive, so
    // they keep this default.
    float multiple = rows.back().revenue_multiple;
    for (const OfflineBracket& row : rows) {
        if (minutes >= row.min_time && minutes < row.max_time) multiple = row.revenue_multiple;
    }
    return multiple;
}

double OfflineReward(double minutes, double outputPerSecond, float multiple) {
    // 30 minutes at 5 coins per second and a multiple of 0.5 pay 30 x 5 x 60 x 0.5 = 4500.
    return minutes * outputPerSecond * 60.0 * static_cast<double>(multiple);
}

double LargestOfflineOffer(double outputPerSecond, std::span<const OfflineBracket> rows) {
    const std::optional<double> longest = LongestOfflineMinutes(rows);
    if (!longest) return 0;
    // The highest multiple may stand in another row than the longest time, so the bound can exceed
    // what a single row pays.
    float multiple = 0;
    for (const OfflineBracket& row : rows)
        multiple = std::max(multiple, row.revenue_multiple);
    // The same arithmetic as the offers: each of them is at most this, rounding included.
    return OfflineReward(std::max(*longest, 0.0), outputPerSecond, multiple);
}

}  // namespace game::income
