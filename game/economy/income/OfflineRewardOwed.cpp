#include "game/economy/income/OfflineRewardOwed.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/profile/StoredRecord.h"

namespace game::offline_owed {

using engine::PlayerPrefs;
namespace text = profile_text;

double Load(double largestOffer) {
    // A coin amount, stored as its text or as a number; none owed for an empty text.
    const auto owed = stored_record::ReadOwed(
        kKey, stored_record::Holds::Number,
        [](std::string_view stored) {
            return stored.empty() ? std::optional<double>(0) : text::ParseCoin(stored);
        },
        "no coin amount");
    if (!owed.value) return 0;
    // Compared as stored: the largest offer's own text is the most a record may say.
    const std::optional<double> largest = text::ParseCoin(text::FormatCoin(largestOffer));
    if (*owed.value > largest.value_or(0)) {
        stored_record::Discard(
            kKey, owed.stored,
            "more than the offline table's longest absence pays at the grid's output");
        return 0;
    }
    return *owed.value;
}

void Store(double coins) {
    if (!(coins > 0) || !std::isfinite(coins)) {
        Clear();
        return;
    }
    PlayerPrefs::SetString(kKey, text::FormatCoin(coins));
}

void Clear() {
    PlayerPrefs::SetString(kKey, "");
}

}  // namespace game::offline_owed
