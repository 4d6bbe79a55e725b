#include "game/economy/income/OfflineRewardOwed.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/ProfileText.h"

namespace game::offline_owed {

using engine::PlayerPrefs;

double Load() {
    const std::string stored = PlayerPrefs::GetString(kKey, "");
    if (stored.empty()) return 0;
    if (const std::optional<double> coins = profile_text::ParseCoin(stored)) return *coins;
    engine::Log::Warning("Offline income: the owed offer \"" + engine::LogText(stored) +
                         "\" is damaged; nothing is owed");
    return 0;
}

void Store(double coins) {
    if (!(coins > 0) || !std::isfinite(coins)) {
        Clear();
        return;
    }
    PlayerPrefs::SetString(kKey, profile_text::FormatCoin(coins));
}

void Clear() {
    PlayerPrefs::SetString(kKey, "");
}

}  // namespace game::offline_owed
