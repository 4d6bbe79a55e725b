/*
 * Finds the offline income component through FindOnScripts, using one static reference for the
 * class.
 */
#include "game/economy/OfflineRewardManager.h"

#include "game/core/util/ScriptsInstance.h"

namespace game {

engine::Ref<OfflineRewardManager> OfflineRewardManager::instance_;

OfflineRewardManager* OfflineRewardManager::Instance() {
    return FindOnScripts(instance_);
}

}  // namespace game
