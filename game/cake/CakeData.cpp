#include "game/cake/CakeData.h"

#include "engine/store/KeyValueStore.h"
#include "game/core/profile/StoredRecord.h"

namespace game::cake {

bool CakeData::IsUnlocked() const {
    if (IsPreunlocked) return true;
    // A flag that does not read counts as unlocked: read as locked, the shop would sell the cake
    // again. Stored so at once, so that it is set aside once and not at every look.
    return stored_record::ReadWhole(UnlockKey(), {.absent = 0,
                                                  .damaged = 1,
                                                  .lowest = 0,
                                                  .highest = 1,
                                                  .aboveIsDamaged = true,
                                                  .writeBack = true}) == 1;
}

void CakeData::SetUnlocked(bool unlocked) const {
    engine::PlayerPrefs::SetInt(UnlockKey(), unlocked ? 1 : 0);
}

}  // namespace game::cake
