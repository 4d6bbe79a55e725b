#include "game/cake/CakeData.h"

#include "engine/store/KeyValueStore.h"

namespace game::cake {

bool CakeData::IsUnlocked() const {
    return IsPreunlocked || engine::PlayerPrefs::GetInt(UnlockKey(), 0) == 1;
}

void CakeData::SetUnlocked(bool unlocked) const {
    engine::PlayerPrefs::SetInt(UnlockKey(), unlocked ? 1 : 0);
}

}  // namespace game::cake
