#include "game/economy/income/OfflineRewardOwed.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"

namespace game::offline_owed {

using engine::PlayerPrefs;
namespace text = profile_text;

double Load(double largestOffer) {
    const std::string stored = PlayerPrefs::GetString(kKey, "");
    if (stored.empty()) return 0;
    const std::optional<double> coins = text::ParseCoin(stored);
    if (!coins) {
        GameData::SetAsideDamagedRecord(kKey, stored, "no coin amount");
        return 0;
    }
    // Compared as stored: the largest offer's own text is the most a record may say.
    const std::optional<double> largest = text::ParseCoin(text::FormatCoin(largestOffer));
    if (*coins > largest.value_or(0)) {
        GameData::SetAsideDamagedRecord(
            kKey, stored,
            "more than the offline table's longest absence pays at the grid's output");
        return 0;
    }
    return *coins;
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
