/*
 * Looks up the shared component through one static reference and joins its flags with dashes, so
 * "1", "0", "1" reads "1-0-1".
 */
#include "game/economy/BuyCarManager.h"

#include "game/core/ScriptsInstance.h"

namespace game {

engine::Ref<BuyCarManager> BuyCarManager::instance_;

BuyCarManager* BuyCarManager::Instance() {
    return FindOnScripts(instance_);
}

std::string BuyCarManager::GetItemString() const {
    std::string text;
    for (size_t i = 0; i < activeItems.size(); ++i) {
        if (i) text += '-';
        text += activeItems[i];
    }
    return text;
}

void BuyCarManager::SyncSpeed() {}

}  // namespace game
