/*
 * Stores race results as two streaks: counting one result resets the opposite count, so after
 * three losses and a win they read 0 and 1.
 */
#include "game/track/road/StoredWallResults.h"

#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"

namespace game::road {

WallResults StoredWallResults() {
    return {GameData::StoredCount(kFailCountKey), GameData::StoredCount(kSuccessCountKey)};
}

void CountWallResult(bool won) {
    GameData::AddStoredCount(won ? kSuccessCountKey : kFailCountKey);
    engine::PlayerPrefs::SetInt(won ? kFailCountKey : kSuccessCountKey, 0);
}

}  // namespace game::road
