/*
 * Converts answer events to and from their names through one table, indexed by the enumerator's
 * number.
 */
#include "game/platform/sdk/RuxEventType.h"

#include <array>

namespace game::Rux {
namespace {

// The order must follow EventType's numbers: Reward is 4 and kNames[4] is "Reward".
constexpr std::array<std::string_view, 12> kNames = {
    "Click",   "Close",   "Expose", "NoAds",  "Reward",   "NoReward",
    "Success", "Failure", "Error",  "Cancel", "Complete", "Statistic",
};

}  // namespace

std::string_view NameOf(EventType event) {
    // A negative value becomes a huge size_t, so the single upper bound rejects it as well.
    auto index = static_cast<size_t>(event);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<EventType> ParseEventType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<EventType>(i);
    }
    return std::nullopt;
}

}  // namespace game::Rux
